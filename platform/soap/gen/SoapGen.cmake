# karvo_soap_schema(TARGET SCHEMA...): C++ of each compact schema file, generated at build time into
# the build folder and compiled into TARGET. A fault in a schema file fails the build with its line.
# A file that imports another is remade when that one changes (the generator writes a depfile).
function(karvo_soap_schema target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/soapgen)
  foreach(schema ${ARGN})
    get_filename_component(abs ${schema} ABSOLUTE)
    get_filename_component(stem ${schema} NAME_WE)
    add_custom_command(OUTPUT ${out}/${stem}.h ${out}/${stem}.cpp
      COMMAND $<TARGET_FILE:soapgen> ${abs} ${out}
      DEPENDS soapgen ${abs}
      DEPFILE ${out}/${stem}.d
      COMMENT "Generating the SOAP contract ${stem}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out}/${stem}.cpp ${out}/${stem}.h)
  endforeach()
  target_include_directories(${target} PUBLIC ${out})
  target_link_libraries(${target} PUBLIC karvo_soap)
endfunction()
