// The transfer library: envelope, server profiles, doftp and kopiowanie.
