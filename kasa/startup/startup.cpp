// The startup subsystem of the till.
