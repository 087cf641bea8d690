// The backoffice subsystem of the till.
