// The reports subsystem of the till.
