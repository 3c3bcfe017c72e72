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
