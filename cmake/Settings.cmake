# Compiler settings and small helpers shared by every folder.

include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

set(CIRRUS_ASSET_DIR ${PROJECT_BINARY_DIR}/texture)

include_directories(${PROJECT_SOURCE_DIR})

# Without contraction, single-precision sums come out the same on every processor.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                    -Woverloaded-virtual -Wno-missing-field-initializers)

if(CIRRUS_SANITIZE OR CIRRUS_FUZZ)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

if(CIRRUS_FUZZ)
    # Everything reports the coverage that guides the fuzzer; only the fuzz targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link
                        -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/uncovered.txt)
endif()

# Adds every source file below the given folders to a target, but those whose paths match EXCLUDE.
function(cirrus_sources target)
    cmake_parse_arguments(arg "" "EXCLUDE" "" ${ARGN})
    list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    target_sources(${target} PRIVATE ${sources})
endfunction()

# Links system libraries, given by their pkg-config names, privately to a target.
function(cirrus_link_system target)
    foreach(library IN LISTS ARGN)
        pkg_check_modules(${library} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${library})
        target_link_libraries(${target} PRIVATE PkgConfig::${library})
    endforeach()
endfunction()
