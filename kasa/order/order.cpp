// The order subsystem of the till.
