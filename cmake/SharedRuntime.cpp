// The shared runner library is made of the modules' archives whole; this
// file only gives the library a source of its own.
