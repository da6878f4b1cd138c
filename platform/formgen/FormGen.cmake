# karvo_forms(TARGET FORM...): each form file's C++ (<name>.form.h and .form.cpp: the description,
# the typed members and the handler table), generated at build time into the build folder and
# compiled into TARGET. A fault in a form file fails the build with its file and line; a form file
# is remade when a form it imports changes (depfile). Formatted with the project's clang-format when
# installed (never committed).
function(karvo_forms target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/formgen)
  foreach(form ${ARGN})
    get_filename_component(abs ${form} ABSOLUTE)
    get_filename_component(stem ${form} NAME_WE)
    set(format "")
    if(CLANG_FORMAT)
      set(format COMMAND ${CLANG_FORMAT} -i --style=file:${PROJECT_SOURCE_DIR}/.clang-format
        ${out}/${stem}.form.h ${out}/${stem}.form.cpp)
    endif()
    add_custom_command(OUTPUT ${out}/${stem}.form.h ${out}/${stem}.form.cpp
      COMMAND $<TARGET_FILE:formgen> ${abs} ${out}
      ${format}
      DEPENDS formgen ${abs}
      DEPFILE ${out}/${stem}.form.d
      COMMENT "Compiling the form file ${stem}.form"
      VERBATIM)
    target_sources(${target} PRIVATE ${out}/${stem}.form.cpp ${out}/${stem}.form.h)
  endforeach()
  target_include_directories(${target} PUBLIC ${out})
endfunction()
