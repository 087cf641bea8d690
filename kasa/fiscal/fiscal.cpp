// The fiscal subsystem of the till.
