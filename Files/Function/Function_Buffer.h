// The buffer built-ins (buffer_create, buffer_write, buffer_save, ...),
// reaching buffers through the buffer table by index. Misuse is reported
// ("Illegal argument count", "Illegal argument type", "Illegal Buffer
// Index", ...) and changes nothing. Files are written into the save area and
// read from it, else from the bundle (see Files/IO/LoadSave.h).
#pragma once

// Registers the 24 buffer built-ins in their designed order.
void Buffer_RegisterBuiltins();
