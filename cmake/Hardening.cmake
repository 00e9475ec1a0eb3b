# Hardened native builds, as Debian hardens its own packages: the programs
# read untrusted text (graph2d-render from its command line), so every native
# build, the packaged one and the arm64 cross build alike, gets
#   - checked string and memory functions (_FORTIFY_SOURCE=2), which need
#     optimisation, so only in the optimised configurations;
#   - stack canaries in functions with arrays or address-taken locals
#     (-fstack-protector-strong) and probes that keep the stack from jumping
#     over its guard page (-fstack-clash-protection);
#   - a read-only relocation table resolved at start (full RELRO, BIND_NOW);
#   - position-independent executables.
# The sanitizers intercept the plain memory functions, which the checked ones
# bypass, so sanitized and fuzzing builds leave _FORTIFY_SOURCE out. A
# WebAssembly module has none of this: emscripten builds take none of it.
if(EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

# Windows programs (MinGW-w64) get what its toolchain offers instead: canaries
# (whose check lives in libssp, so the flag goes to the linker as well), the
# checked calls, and images that load at a random address (64-bit ASLR) with
# data that cannot run (DEP). GCC 12 for MinGW fails on stack-clash probes
# and the PE linker has no RELRO. Every library is linked in, libstdc++,
# libgcc, winpthread and libssp included, so that a program imports system
# DLLs alone and runs from a copied folder.
if(MINGW)
    add_compile_options(-fstack-protector-strong)
    add_link_options(-fstack-protector-strong -static -static-libstdc++ -static-libgcc
                     LINKER:--dynamicbase,--nxcompat,--high-entropy-va)
    if(NOT GRAPH2D_SANITIZE)
        add_compile_options(
            "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
    return()
endif()

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(NOT GRAPH2D_SANITIZE)
    # -U first, in case a compiler defines a level of its own.
    add_compile_options(
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(LINKER:-z,relro,-z,now)

# Our libraries are static or object libraries linked into the executables,
# so they are compiled as position-independent executable code too: -fPIC
# would let every global function be interposed and keep it from being inlined.
add_compile_options(-fPIE)
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
