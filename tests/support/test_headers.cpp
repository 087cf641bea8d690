// The object that the test programs' shared precompiled header is built for.
