# karvo_soap_schema(TARGET [SELF_REGISTER] SCHEMA...): C++ of each compact schema file, generated at
# build time into the build folder and compiled into TARGET. A fault in a schema file fails the build
# with its line. A file that imports another is remade when that one changes (the generator writes a
# depfile). Each unit registers when its RegisterUnit() is first called (the plug-in's load step
# calls it); SELF_REGISTER makes the units of a program that carries them (tests, tools) register as
# the program starts. The code is formatted with the project's clang-format when it is installed, so
# that it reads like the rest (it is never committed).
find_program(CLANG_FORMAT clang-format)
function(karvo_soap_schema target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SELF_REGISTER" "" "")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/soapgen)
  foreach(schema ${arg_UNPARSED_ARGUMENTS})
    get_filename_component(abs ${schema} ABSOLUTE)
    get_filename_component(stem ${schema} NAME_WE)
    set(format "")
    if(CLANG_FORMAT)
      set(format COMMAND ${CLANG_FORMAT} -i --style=file:${PROJECT_SOURCE_DIR}/.clang-format
        ${out}/${stem}.h ${out}/${stem}.cpp)
    endif()
    add_custom_command(OUTPUT ${out}/${stem}.h ${out}/${stem}.cpp
      COMMAND $<TARGET_FILE:soapgen> ${abs} ${out}
      ${format}
      DEPENDS soapgen ${abs}
      DEPFILE ${out}/${stem}.d
      COMMENT "Generating the SOAP contract ${stem}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out}/${stem}.cpp ${out}/${stem}.h)
  endforeach()
  if(arg_SELF_REGISTER)
    target_compile_definitions(${target} PRIVATE KARVO_SOAP_SELF_REGISTER)
  endif()
  target_include_directories(${target} PUBLIC ${out})
  target_link_libraries(${target} PUBLIC karvo_soap)
endfunction()
