#pragma once
// How the desktop process keeps freed memory. Called once, first thing in main, by the program and by
// the benchmarks that measure its windows.

namespace scribwell {

// Long texts (a scratch pad of many lines, a large page) are built and dropped again and again. By
// default the C library maps every block over a few hundred kilobytes freshly from the system and hands
// it back when freed, so each rebuild faults all its pages in anew. Serving blocks up to 32 MB from the
// heap, and keeping up to 64 MB of freed heap, lets the next rebuild reuse them.
void KeepLargeBlocksForReuse();

}  // namespace scribwell
