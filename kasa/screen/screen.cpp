// The screen subsystem of the till.
