# An installation as a package makes it: `cmake --install` into an empty staging folder, and there the
# programs, the files a new program folder starts from, the menu entry and the AppStream description
# (each checked by its own validator, as a distribution checks them), the icon in every size, and a
# manual page that man can show.
#   cmake -DBUILD=<build folder> -DUIT=<empty folder> -P installatie.cmake
file(REMOVE_RECURSE "${UIT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${UIT} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE fout)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install mislukt: ${fout}")
endif()
set(wortel "${UIT}/usr")

set(ontbreekt "")
foreach(pad
    bin/lendix bin/lendix-tool
    share/lendix/Data/Lendix.html share/lendix/Data/GenreBoek.txt share/lendix/Data/Taal.txt share/lendix/Data/Herinnering.txt
    "share/lendix/Data/Dienstreglement lendix.doc" share/lendix/Data/Lendix-afbeeldingen/hoofdvenster.png
    share/lendix/Beeld/beveiliging.gif
    share/applications/be.lendix.Lendix.desktop share/metainfo/be.lendix.Lendix.metainfo.xml
    share/icons/hicolor/scalable/apps/be.lendix.Lendix.svg
    share/icons/hicolor/48x48/apps/be.lendix.Lendix.png share/icons/hicolor/128x128/apps/be.lendix.Lendix.png
    share/icons/hicolor/256x256/apps/be.lendix.Lendix.png
    share/man/man1/lendix-tool.1.gz share/man/man1/lendix.1.gz)
  if(NOT EXISTS "${wortel}/${pad}")
    list(APPEND ontbreekt "${pad}")
  endif()
endforeach()
if(ontbreekt)
  list(JOIN ontbreekt "\n  " tekst)
  message(FATAL_ERROR "Niet geïnstalleerd:\n  ${tekst}")
endif()

# An icon of a size is that size: the theme would scale it again otherwise.
foreach(maat 48 128 256)
  file(READ "${wortel}/share/icons/hicolor/${maat}x${maat}/apps/be.lendix.Lendix.png" kop LIMIT 24 HEX)
  string(SUBSTRING "${kop}" 32 16 afmeting)
  math(EXPR verwacht "${maat}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" verwacht "${verwacht}")
  string(LENGTH "${verwacht}" n)
  math(EXPR opvulling "8 - ${n}")
  string(REPEAT "0" ${opvulling} nullen)
  set(verwacht "${nullen}${verwacht}")
  if(NOT afmeting STREQUAL "${verwacht}${verwacht}")
    message(FATAL_ERROR "Het pictogram van ${maat} px is ${afmeting} (breedte en hoogte, hex)")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${wortel}/share/applications/be.lendix.Lendix.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE uit ERROR_VARIABLE uit)
if(NOT rc EQUAL 0 OR uit MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate: ${uit}")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${wortel}/share/metainfo/be.lendix.Lendix.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE uit ERROR_VARIABLE uit)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${uit}")
endif()

foreach(pagina "lendix-tool;terugzetten RESERVEKOPIE" "lendix;--map MAP")
  list(GET pagina 0 naam)
  list(GET pagina 1 zin)
  execute_process(COMMAND man -l "${wortel}/share/man/man1/${naam}.1.gz"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE tekst ERROR_VARIABLE fout)
  if(NOT rc EQUAL 0 OR NOT tekst MATCHES "NAAM" OR NOT tekst MATCHES "${zin}")
    message(FATAL_ERROR "man kan de pagina van ${naam} niet tonen: ${fout}")
  endif()
endforeach()

# An installed program keeps a user's library in that user's own folder, made with the installed
# files on first use, and leaves what the user changed there alone on the next.
set(thuis "${UIT}/thuis")
file(MAKE_DIRECTORY "${thuis}")
set(omgeving --unset=XDG_DATA_HOME HOME=${thuis} QT_QPA_PLATFORM=offscreen)
foreach(opdracht init demo)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${omgeving} "${wortel}/bin/lendix-tool" ${opdracht}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE uit ERROR_VARIABLE uit)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lendix-tool ${opdracht} als gebruiker: ${uit}")
  endif()
endforeach()
set(eigen "${thuis}/.local/share/Lendix")
foreach(pad Data/Lendix.mdb Data/GenreBoek.txt Data/Herinnering.txt Data/Lendix.html Data/Lendix-afbeeldingen/leden.png
            Beeld/beveiliging.gif Barcodes Bonnen)
  if(NOT EXISTS "${eigen}/${pad}")
    message(FATAL_ERROR "Niet in de map van de gebruiker: ${pad}")
  endif()
endforeach()
if(EXISTS "${wortel}/bin/Data")
  message(FATAL_ERROR "Het geïnstalleerde programma schreef naast zichzelf (bin/Data)")
endif()
file(WRITE "${eigen}/Data/GenreBoek.txt" "Eigen genre\n")
file(REMOVE "${eigen}/Data/Taal.txt")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${omgeving} "${wortel}/bin/lendix-tool" init
                RESULT_VARIABLE rc OUTPUT_VARIABLE uit ERROR_VARIABLE uit)
file(READ "${eigen}/Data/GenreBoek.txt" genres)
if(rc EQUAL 0 OR NOT genres STREQUAL "Eigen genre\n" OR NOT EXISTS "${eigen}/Data/Taal.txt")
  message(FATAL_ERROR "Een tweede init: ${rc} ${uit}; GenreBoek.txt: ${genres}")
endif()

file(REMOVE_RECURSE "${UIT}")
