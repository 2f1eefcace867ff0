# The layers as the folders show them: the main window's folder (gui/shell) is included by no other
# screen, component or codec, and the data layer includes no service. The core cannot include the gui
# at all: its include root is src/core alone, so the compiler refuses that.
#   cmake -DSRC=<src> -P lagen.cmake
file(GLOB_RECURSE bestanden "${SRC}/core/*.h" "${SRC}/core/*.cpp" "${SRC}/gui/*.h" "${SRC}/gui/*.cpp")
set(fouten "")
foreach(bestand IN LISTS bestanden)
  file(RELATIVE_PATH naam "${SRC}" "${bestand}")
  file(STRINGS "${bestand}" regels REGEX "^#include \"")
  foreach(regel IN LISTS regels)
    if(regel MATCHES "^#include \"shell/" AND NOT naam MATCHES "^gui/shell/")
      list(APPEND fouten "${naam}: ${regel}")
    endif()
    if(regel MATCHES "^#include \"services/" AND naam MATCHES "^core/data/")
      list(APPEND fouten "${naam}: ${regel}")
    endif()
  endforeach()
  # The server's client library stays behind the storage folder.
  file(STRINGS "${bestand}" systeem REGEX "^#include <libpq")
  if(systeem AND NOT naam MATCHES "^core/storage/")
    list(APPEND fouten "${naam}: ${systeem}")
  endif()
endforeach()
if(fouten)
  list(JOIN fouten "\n" tekst)
  message(FATAL_ERROR "Includes over de lagen heen:\n${tekst}")
endif()
