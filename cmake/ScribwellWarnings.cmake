# Warnings in our own code; third-party headers come in as system headers. Development and CI make
# them errors (the presets and scripts/test.sh switch SCRIBWELL_WERROR on); a plain build, as a
# distribution makes it, never fails on a warning a newer compiler or library adds.
option(SCRIBWELL_WERROR "Treat warnings in our own code as errors" OFF)
add_library(scribwell_warnings INTERFACE)
target_compile_options(scribwell_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(SCRIBWELL_WERROR)
  target_compile_options(scribwell_warnings INTERFACE -Werror)
endif()
