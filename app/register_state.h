#pragma once
// Qt's own code, at start-up and in some widget work, can leave the upper halves
// of the AVX registers in use. While they are, each SSE instruction of the rest
// of the program, which is built for plain x86-64, waits on those halves, and a
// large file took half as long again to read. Clearing them takes one
// instruction, so the window does it before it hands the core much to do.
// Elsewhere than on x86-64, or without AVX, it does nothing.
void clearUpperRegisterHalves();
