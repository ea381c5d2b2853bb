# How TAMBRIL is installed, and what a home directory gets from the
# installation.
#
# An installation puts the launcher `tambril` on the user's PATH (bin) and
# everything else where a Debian package keeps a program's private files:
# the programs and the sound drivers in libexec/tambril, the manual and the
# templates in share/tambril. A build tree has the same two folders in other
# places: the programs in bin, the data in share/tambril.
#
# A home directory (C:\TAMBRIL) is a complete installation, as on a PC: at its
# set-up the launcher links the programs, the drivers and the manual into it
# by their DOS names and copies the templates the user edits. Each program
# says where it goes with one call, in its own CMakeLists.txt:
#
#   tambril_install_program(<target> <DOS name> [IN <DOS folder>])
#       installs the program (or the driver, a MODULE library) into
#       libexec/tambril and has the home set-up link <DOS folder>\<DOS name>
#       to it. <DOS folder> may start with %TAMBRIL% (the home), %DOS% (the
#       DOS folder of the home's drive) or %SOUND% (the sound card folder) or
#       be a full DOS path; the default is %TAMBRIL%. Backslashes are written
#       doubled, as in any CMake string:
#         tambril_install_program(tambrilu TAMBRILU.EXE)
#         tambril_install_program(driver_CTVDSK CTVDSK.DRV IN "%SOUND%\\DRV")
#
#   tambril_install_program(<target>)
#       installs a helper program into libexec/tambril with no DOS name: the
#       system's programs start it from their own folder (host::ProgramFolder),
#       or the launcher links it under names it knows itself (the DOS
#       programs of C:\DOS, tools/dos/dos_command_names.h).
#
#   tambril_install_program(<target> ON_PATH)
#       installs the program into bin, on the user's PATH (the launcher only).
#
#   tambril_install_script(<file> <DOS name> [IN <DOS folder>])
#       as tambril_install_data with COPY, for a host script the user may
#       adapt: installed executable into share/tambril, and copied into
#       <DOS folder> with its mode when the home has none. Run from there it
#       is a host program of the user's, given host paths:
#         tambril_install_script(view/edit.sh EDIT.COM IN "C:\\DOS")
#
#   tambril_install_data(<file> <DOS name> [IN <DOS folder>] [COPY])
#       installs <file> into share/tambril as <DOS name> (and puts it into the
#       build tree's share/tambril when it is not made there already). The
#       home set-up links <DOS folder>\<DOS name> to it, or with COPY copies
#       it there when the home has none, for a file the user changes:
#         tambril_install_data(${CMAKE_CURRENT_SOURCE_DIR}/DOSBOX.CONF DOSBOX.CONF COPY)
#
# tambril_write_home_files(), called once after every part is added, writes
# the list of these files that the launcher is built with.
include(GNUInstallDirs)

set(TAMBRIL_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/tambril")
set(TAMBRIL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/tambril")
set(TAMBRIL_BUILD_DATA_SUBDIR share/tambril)
set(TAMBRIL_BUILD_DATA_DIR "${CMAKE_BINARY_DIR}/${TAMBRIL_BUILD_DATA_SUBDIR}")
file(MAKE_DIRECTORY ${TAMBRIL_BUILD_DATA_DIR})
file(RELATIVE_PATH TAMBRIL_BUILD_DATA_FROM_BIN ${CMAKE_BINARY_DIR}/bin ${TAMBRIL_BUILD_DATA_DIR})

# An installed launcher finds the other two folders from its own, so that the
# whole installation can be moved (DESTDIR, another prefix) and still works.
file(RELATIVE_PATH TAMBRIL_PROGRAMS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tambril)
file(RELATIVE_PATH TAMBRIL_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tambril)

# A build tree's bin folder says that it is one: only there do the programs
# run from beside the launcher. No installation has this file.
set(TAMBRIL_BUILD_TREE_MARK "TAMBRIL.BUILD")
file(WRITE ${CMAKE_BINARY_DIR}/bin/${TAMBRIL_BUILD_TREE_MARK}
     "This folder holds a build of TAMBRIL: its programs run from here.\n")

add_custom_target(tambril_build_data ALL)

# One entry of the home's list, kept for tambril_write_home_files.
function(_tambril_home_file folder dos_name source host_name copy)
  string(REPLACE "\\" "\\\\" folder "${folder}")
  set_property(GLOBAL APPEND PROPERTY TAMBRIL_HOME_FILES
               "    {\"${folder}\", \"${dos_name}\", HomeFile::${source}, \"${host_name}\", ${copy}},\n")
endfunction()

function(tambril_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "ON_PATH" "IN" "")
  if(ARG_ON_PATH)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    return()
  endif()
  list(LENGTH ARG_UNPARSED_ARGUMENTS count)
  if(count GREATER 1 OR (count EQUAL 0 AND ARG_IN))
    message(FATAL_ERROR "tambril_install_program(${target} [<DOS name> [IN <DOS folder>]])")
  endif()
  install(TARGETS ${target}
          RUNTIME DESTINATION ${TAMBRIL_PROGRAM_DIR}
          LIBRARY DESTINATION ${TAMBRIL_PROGRAM_DIR})
  if(count EQUAL 0)
    return()  # a helper the programs start from their own folder
  endif()
  if(NOT ARG_IN)
    set(ARG_IN "%TAMBRIL%")
  endif()
  _tambril_home_file("${ARG_IN}" ${ARG_UNPARSED_ARGUMENTS} kProgram "$<TARGET_FILE_NAME:${target}>"
                     false)
endfunction()

# The file as the build's own data folder holds it (copied there unless it is
# made there), so that a program run from the build finds it.
function(_tambril_build_data_copy file dos_name)
  set(built ${TAMBRIL_BUILD_DATA_DIR}/${dos_name})
  if(file STREQUAL built)
    return()
  endif()
  add_custom_command(OUTPUT ${built} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${built}
                     DEPENDS ${file})
  string(MAKE_C_IDENTIFIER ${dos_name} name)
  add_custom_target(tambril_data_${name} DEPENDS ${built})
  add_dependencies(tambril_build_data tambril_data_${name})
endfunction()

function(tambril_install_script file dos_name)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "IN" "")
  if(NOT ARG_IN)
    set(ARG_IN "%TAMBRIL%")
  endif()
  install(PROGRAMS ${file} DESTINATION ${TAMBRIL_DATA_DIR} RENAME ${dos_name})
  _tambril_build_data_copy(${file} ${dos_name})
  _tambril_home_file("${ARG_IN}" ${dos_name} kData ${dos_name} true)
endfunction()

function(tambril_install_data file dos_name)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "COPY" "IN" "")
  if(NOT ARG_IN)
    set(ARG_IN "%TAMBRIL%")
  endif()
  install(FILES ${file} DESTINATION ${TAMBRIL_DATA_DIR} RENAME ${dos_name})
  _tambril_build_data_copy(${file} ${dos_name})
  if(ARG_COPY)
    set(copy true)
  else()
    set(copy false)
  endif()
  _tambril_home_file("${ARG_IN}" ${dos_name} kData ${dos_name} ${copy})
endfunction()

# The launcher's list of the home's files and where the installation keeps
# them: launcher/home_files.inc in the build folder's generated sources.
function(tambril_write_home_files)
  get_property(entries GLOBAL PROPERTY TAMBRIL_HOME_FILES)
  string(REPLACE ";" "" entries "${entries}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/generated/launcher/home_files.inc CONTENT
"// Made by tambril_write_home_files (cmake/TambrilInstall.cmake) from the
// tambril_install_program and tambril_install_data calls of every part.
constexpr char kProgramsFromBin[] = \"${TAMBRIL_PROGRAMS_FROM_BIN}\";
constexpr char kDataFromBin[] = \"${TAMBRIL_DATA_FROM_BIN}\";
constexpr char kProgramDir[] = \"${TAMBRIL_PROGRAM_DIR}\";
constexpr char kDataDir[] = \"${TAMBRIL_DATA_DIR}\";
constexpr char kBuildTreeMark[] = \"${TAMBRIL_BUILD_TREE_MARK}\";
constexpr char kBuildDataFromBin[] = \"${TAMBRIL_BUILD_DATA_FROM_BIN}\";
constexpr char kBuildDataDir[] = \"${TAMBRIL_BUILD_DATA_SUBDIR}\";
constexpr HomeFile kHomeFileList[] = {
${entries}    {nullptr, nullptr, HomeFile::kProgram, nullptr, false},
};
")
endfunction()
