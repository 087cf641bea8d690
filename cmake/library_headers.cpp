// The object that the libraries' shared precompiled headers are built for.
