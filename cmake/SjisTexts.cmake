# Japanese texts are written in UTF-8 headers (*.u8.h) for reading; at build
# time each becomes a header of the same name without ".u8" whose string
# literals hold Shift-JIS, the code page of every string of the program.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(sorven_sjis_texts target source_root)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${source_root}/*.u8.h)
  set(generated_root ${CMAKE_CURRENT_BINARY_DIR}/sjis)
  set(tool ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/sjis/sjis_literals.py)
  foreach(input ${inputs})
    file(RELATIVE_PATH relative ${source_root} ${input})
    string(REGEX REPLACE "\\.u8\\.h$" ".h" relative_output ${relative})
    set(output ${generated_root}/${relative_output})
    get_filename_component(output_dir ${output} DIRECTORY)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
      COMMAND ${Python3_EXECUTABLE} ${tool} ${input} ${output}
      DEPENDS ${input} ${tool}
      COMMENT "Converting the Japanese texts of ${relative} to Shift-JIS"
      VERBATIM)
    target_sources(${target} PRIVATE ${output})
  endforeach()
  target_include_directories(${target} PUBLIC ${generated_root})
endfunction()
