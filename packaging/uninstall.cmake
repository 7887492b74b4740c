# cmake -DMANIFEST=BUILD/install_manifest.txt -P packaging/uninstall.cmake
#
# Undoes `cmake --install`: removes what it wrote, as listed in its manifest (under $DESTDIR
# when set), and then each folder this leaves empty, up to the prefix's
# shared ones (bin, lib, share, share/man, share/doc), which other programs
# use too.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: no ${MANIFEST} (written by cmake --install)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
foreach(file IN LISTS installed)
  string(FIND "${file}" "$ENV{DESTDIR}/" at)
  if(NOT at EQUAL 0)
    set(file "$ENV{DESTDIR}${file}")
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()

set(shared_folders bin lib share man doc)
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  while(IS_DIRECTORY "${folder}")
    get_filename_component(name "${folder}" NAME)
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(name IN_LIST shared_folders OR left)
      break()
    endif()
    message(STATUS "Removing the empty folder ${folder}")
    file(REMOVE_RECURSE "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
