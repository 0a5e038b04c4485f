#pragma once
// Pixel loops written with SSE2 that run over whole pages.
//
// Qt's own fills and painting leave the upper halves of the AVX registers
// in use and nothing in this program clears them. While they are, a plain
// SSE instruction waits on them: such a loop over a page runs three to four
// times slower than it should. Marked with QZ_PIXEL_LOOP, a function is
// compiled twice and the one for the processor is chosen when the program
// loads: where the processor has AVX2 its SSE2 code gets the AVX encoding,
// which does not wait, and the registers are cleared on the way out; on any
// other processor the plain build runs.

#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define QZ_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define QZ_PIXEL_LOOP
#endif
