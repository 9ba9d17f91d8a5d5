# The standard headers nearly every file of the project includes, parsed
# once per library as a precompiled header: on a small CI machine this is
# about half of the build time.
set(SORVEN_COMMON_HEADERS <algorithm> <array> <cmath> <cstdarg> <cstddef> <cstdint> <cstdio>
    <cstdlib> <limits> <map> <memory> <set> <string> <utility> <vector>)

function(sorven_common_headers target)
  target_precompile_headers(${target} PRIVATE ${SORVEN_COMMON_HEADERS} ${ARGN})
endfunction()
