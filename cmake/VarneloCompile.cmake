# Settings every target of the project shares.

# The program's texts live in the sources as readable UTF-8 and are compiled
# into Windows-1251 bytes, the code page the windows and the documents use.
add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP1251)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Werror)

if(VARNELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # One self-contained executable: only Windows' own DLLs are needed.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# The same sources give the same bytes wherever and whenever they are built: build
# paths leave __FILE__, assertions and debug data, and the linker writes no time stamp
# into the executable's header.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The program's layers from the bottom up. A layer's targets take as their include root
# a folder of links to that layer and the layers below it, not the project's root, so
# that an include from a layer above does not compile (tests/layer-includes names it
# too, and keeps winlib's window part below its dialogs).
set(VARNELO_LAYERS platform core document run winlib ui)
function(varnelo_layer_include_root target layer)
  list(FIND VARNELO_LAYERS ${layer} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "${layer} is not one of the layers ${VARNELO_LAYERS}")
  endif()
  set(root ${PROJECT_BINARY_DIR}/layer-includes/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(index RANGE ${rank})
    list(GET VARNELO_LAYERS ${index} below)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${below} ${root}/${below} RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
      # Windows makes symbolic links only in developer mode or for an administrator;
      # without them the build takes the project's root and only the test keeps the order.
      target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
      return()
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
