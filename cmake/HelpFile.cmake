# Compiling help projects (.hhp) into help files with chmcmd (Debian package fp-utils), each checked by the build
# tool chmcheck (tools/) before the build puts it in place.
find_program(CHMCMD_EXECUTABLE chmcmd REQUIRED)

# velmo_compile_help(<target> PROJECT <file.hhp> OUTPUT <file.chm> [REQUIRE_DEFAULT] [LINKS_MAY_LEAVE])
# Compiles a help project with chmcmd as part of `all`. The project's [FILES] section is the one list of
# pages and pictures; the result is checked with chmcheck and installed at OUTPUT only if it passes.
# LINKS_MAY_LEAVE skips the check of links and pictures, for test files that point outside on purpose.
function(velmo_compile_help target)
    cmake_parse_arguments(ARG "REQUIRE_DEFAULT;LINKS_MAY_LEAVE" "PROJECT;OUTPUT" "" ${ARGN})
    get_filename_component(source_dir ${ARG_PROJECT} DIRECTORY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_PROJECT})

    file(STRINGS ${ARG_PROJECT} lines)
    set(section "")
    set(compiled "")
    set(files "")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line MATCHES "^\\[(.*)\\]$")
            set(section "${CMAKE_MATCH_1}")
        elseif(section STREQUAL "OPTIONS" AND line MATCHES "^Compiled file=(.+)$")
            set(compiled "${CMAKE_MATCH_1}")
        elseif(section STREQUAL "FILES" AND NOT line STREQUAL "")
            list(APPEND files "${line}")
        endif()
    endforeach()
    if(compiled STREQUAL "" OR NOT files)
        message(FATAL_ERROR "${ARG_PROJECT}: needs 'Compiled file=' and a [FILES] section")
    endif()

    set(sources "")
    foreach(file IN LISTS files)
        list(APPEND sources ${source_dir}/${file})
    endforeach()

    set(check_args "")
    if(ARG_REQUIRE_DEFAULT)
        list(APPEND check_args --require-default)
    endif()
    if(ARG_LINKS_MAY_LEAVE)
        list(APPEND check_args --links-may-leave)
    endif()

    # chmcmd writes the compiled file relative to its working directory.
    set(work_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
    file(MAKE_DIRECTORY ${work_dir})
    add_custom_command(
        OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${compiled}
        COMMAND ${CHMCMD_EXECUTABLE} --no-html-scan ${ARG_PROJECT}
        COMMAND $<TARGET_FILE:chmcheck> ${check_args} ${compiled} ${files}
        COMMAND ${CMAKE_COMMAND} -E copy ${compiled} ${ARG_OUTPUT}
        DEPENDS ${ARG_PROJECT} ${sources} chmcheck
        BYPRODUCTS ${work_dir}/${compiled}
        WORKING_DIRECTORY ${work_dir}
        COMMENT "Compiling help file ${ARG_OUTPUT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
