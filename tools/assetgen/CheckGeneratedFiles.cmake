# Runs the generator on the fixture tree and checks that every picture and
# sound the fixture names was made, in the named format and size, that a path
# leaving the working folder was refused, and that a second run gives the
# same bytes; and that the labelled look makes the same files.
#   cmake -DTOOL=<sorven_assetgen> -DFIXTURE=<testdata> -DWORK=<scratch dir> -P CheckGeneratedFiles.cmake

file(REMOVE_RECURSE "${WORK}")
set(failures "")

function(run_tool out)
  execute_process(COMMAND "${TOOL}" --data "${FIXTURE}/data" --styles "${FIXTURE}/styles" --out "${out}" ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed (${rc}):\n${err}")
  endif()
endfunction()

function(fail text)
  set(failures "${failures}\n  ${text}" PARENT_SCOPE)
endfunction()

# PNG: signature, then the IHDR width and height as big-endian words.
function(expect_png path width height)
  if(NOT EXISTS "${path}")
    fail("missing ${path}")
    set(failures "${failures}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${path}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL ${width} OR NOT h EQUAL ${height})
    fail("${path}: expected a ${width}x${height} PNG, found signature ${signature} size ${w}x${h}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(expect_magic path magic)
  if(NOT EXISTS "${path}")
    fail("missing ${path}")
  else()
    string(LENGTH "${magic}" n)
    math(EXPR bytes "${n} / 2")
    file(READ "${path}" head LIMIT ${bytes} HEX)
    if(NOT head STREQUAL magic)
      fail("${path}: starts with ${head}, expected ${magic}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

run_tool("${WORK}/run/a")
set(a "${WORK}/run/a")
expect_png("${a}/Loading.png" 640 480)
foreach(k 1 2 3)
  expect_png("${a}/data/image/test/walk${k}.png" 48 40)
endforeach()
expect_png("${a}/data/image/test/panel.png" 100 50)
expect_magic("${a}/data/image/test/photo1.jpg" "ffd8ff")
expect_magic("${a}/data/se/jump.ogg" "4f676753")    # OggS
expect_magic("${a}/data/music/stage.ogg" "4f676753")
expect_magic("${a}/data/se/hit.wav" "52494646")     # RIFF
if(EXISTS "${WORK}/escape1.png" OR EXISTS "${a}/data/image/test/walk4.png")
  fail("a file was written that the data does not name, or outside the working folder")
endif()

file(SHA256 "${a}/data/image/test/walk1.png" walk1)
file(SHA256 "${a}/data/image/test/walk2.png" walk2)
if(walk1 STREQUAL walk2)
  fail("two frames of one sequence look the same")
endif()

run_tool("${WORK}/run/b")
foreach(name Loading.png data/image/test/walk1.png data/image/test/photo1.jpg data/se/jump.ogg data/se/hit.wav)
  file(SHA256 "${a}/${name}" first)
  file(SHA256 "${WORK}/run/b/${name}" second)
  if(NOT first STREQUAL second)
    fail("${name} differs between two runs on the same data")
  endif()
endforeach()

# The labelled debug look makes the same files at the same sizes.
run_tool("${WORK}/run/labels" --labels)
foreach(k 1 2 3)
  expect_png("${WORK}/run/labels/data/image/test/walk${k}.png" 48 40)
endforeach()
expect_png("${WORK}/run/labels/data/image/test/panel.png" 100 50)

if(failures)
  message(FATAL_ERROR "generated files are wrong:${failures}")
endif()
