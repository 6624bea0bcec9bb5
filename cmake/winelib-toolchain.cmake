# The program is real Win32 code built with winelib: winegcc and wineg++ compile
# and link a 64-bit ELF image that Wine loads as a Windows program.
set(CMAKE_C_COMPILER winegcc)
set(CMAKE_CXX_COMPILER wineg++)
