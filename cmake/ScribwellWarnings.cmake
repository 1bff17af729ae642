# Warnings are errors in our own code; third-party headers come in as system headers.
add_library(scribwell_warnings INTERFACE)
target_compile_options(scribwell_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
