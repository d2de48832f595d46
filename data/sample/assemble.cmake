# Assembles the playable sample folder from the readable sources beside this
# file with the data tool:
#   cmake -DTOOL=<trovella_data> -DOUT=<folder> -DFONT_DIR=<DejaVu folder> \
#         -P data/sample/assemble.cmake
# The folder is rebuilt from nothing, so a file dropped from the sources does
# not linger, and no stale compiled script hides a changed source.
#
# Sources, each folder read in file-name order:
#   textures/NN_name.desc      Texture/<n>.png, n counting from 0; "NN_name.jp2.desc"
#                              is stored as JPEG-2000 with its alpha in a GIF mask
#   fonts/NN_name.desc         Font/<n>.fnt; "@FONT_DIR@" in a description stands
#                              for the folder of the installed outline fonts
#                              (-DFONT_DIR, found when the build is configured)
#   particles/NN_name.desc     Particle/<n>.PSI and Particle/name.vzp
#   texts/*.txt                one text table, Binary/textdata.txt, texts numbered
#                              from 0 in the order of the files and their lines
#   sounds/numbered/NN_name.desc  Sound/<n>, n counting from 0, for the sound objects
#                              of animations, which play sounds by number
#   sounds/name.desc           Sound/name.ogg
#   pictures/name.desc         name.png in the folder itself (splash pictures)
#   splash/name.txt            Splash/name.txt as it stands (splash lists)
#   videos/name.ext.desc       the video name.ext in the folder itself, where the
#                              intro screens open it by its bare name
#   script/*.as                Animation/effects.as
#   game/gamedata.json         Binary/gamedata.bin, its "steps" followed by those of
#   game/flow/*.json           each flow file ({"about": "...", "steps": [...]}, one
#                              file per stretch of the game) in file-name order
#   game/levels.json           Binary/levelsdata.bin, its "levels" followed by those
#   game/levels/*.json         of each file ({"about": "...", "levels": [...]})
#   game/library.json          Binary/libdata.bin, its "records" followed by those
#   game/library/*.json        of each file ({"about": "...", "records": [...]})
# The leading "NN_" of a file name only orders the files. The script starts
# with constants the assembler writes (TEX_name, FONT_name, PARTICLE_name,
# SND_name and TEXT_key, with characters other than letters, digits and '_'
# as '_'), so a layout names what it uses and numbers never clash when files
# are added.
cmake_minimum_required(VERSION 3.20)
if(NOT TOOL OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DTOOL=<trovella_data> -DOUT=<folder> "
                      "-DFONT_DIR=<DejaVu folder> -P assemble.cmake")
endif()
set(SRC ${CMAKE_CURRENT_LIST_DIR})

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/Animation)

function(run command input output)
  execute_process(COMMAND ${TOOL} ${command} ${input} ${output} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "trovella_data ${command} ${input} failed (${status})")
  endif()
endfunction()

# The name a source file gives: its stem without the ordering "NN_" prefix.
function(resource_name file suffix out)
  get_filename_component(stem ${file} NAME)
  string(REGEX REPLACE "${suffix}$" "" stem "${stem}")
  string(REGEX REPLACE "^[0-9]+_" "" stem "${stem}")
  set(${out} ${stem} PARENT_SCOPE)
endfunction()

function(identifier text out)
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" text "${text}")
  set(${out} ${text} PARENT_SCOPE)
endfunction()

set(constants "// Written by assemble.cmake from the sample's file names and text keys.\n")
set(declare "void DeclareFiles(CResourceReader@ r)\n{\n")

file(GLOB textures LIST_DIRECTORIES false ${SRC}/textures/*.desc)
list(SORT textures)
set(number 0)
foreach(source ${textures})
  resource_name(${source} "\\.desc" name)
  if(name MATCHES "\\.jp2$")
    string(REGEX REPLACE "\\.jp2$" "" name "${name}")
    run(png ${source} ${OUT}/${name}.png)
    run(jp2 ${OUT}/${name}.png ${OUT}/Texture/${number}.jp2)
    file(REMOVE ${OUT}/${name}.png)
  else()
    run(png ${source} ${OUT}/Texture/${number}.png)
  endif()
  identifier(${name} id)
  string(APPEND constants "const int TEX_${id} = ${number};\n")
  string(APPEND declare "  r.AddTexture(\"${name}\");\n")
  math(EXPR number "${number} + 1")
endforeach()

file(GLOB fonts LIST_DIRECTORIES false ${SRC}/fonts/*.desc)
list(SORT fonts)
set(number 0)
foreach(source ${fonts})
  resource_name(${source} "\\.desc" name)
  # A description naming an installed face is run from a copy that holds the
  # fonts' folder (a face makes its own pages, so nothing beside it is named).
  file(READ ${source} description)
  if(description MATCHES "@FONT_DIR@")
    if(NOT FONT_DIR)
      message(FATAL_ERROR "${source} names @FONT_DIR@: give -DFONT_DIR=<the DejaVu fonts' folder>")
    endif()
    string(REPLACE "@FONT_DIR@" "${FONT_DIR}" description "${description}")
    set(copy ${OUT}/${name}.font.desc)
    file(WRITE ${copy} "${description}")
    run(font ${copy} ${OUT}/Font/${number}.fnt)
    file(REMOVE ${copy})
  else()
    run(font ${source} ${OUT}/Font/${number}.fnt)
  endif()
  identifier(${name} id)
  string(APPEND constants "const int FONT_${id} = ${number};\n")
  string(APPEND declare "  r.AddFont(\"${name}\");\n")
  math(EXPR number "${number} + 1")
endforeach()

file(GLOB particles LIST_DIRECTORIES false ${SRC}/particles/*.desc)
list(SORT particles)
set(number 0)
foreach(source ${particles})
  resource_name(${source} "\\.desc" name)
  run(particle ${source} ${OUT}/Particle/${number}.PSI)
  file(COPY_FILE ${OUT}/Particle/${number}.PSI ${OUT}/Particle/${name}.vzp)
  identifier(${name} id)
  string(APPEND constants "const int PARTICLE_${id} = ${number};\n")
  math(EXPR number "${number} + 1")
endforeach()

# Sounds by number, each also named for the lookups by name.
file(GLOB numbered LIST_DIRECTORIES false ${SRC}/sounds/numbered/*.desc)
list(SORT numbered)
set(number 0)
foreach(source ${numbered})
  resource_name(${source} "\\.desc" name)
  run(sound ${source} ${OUT}/Sound/${number})
  identifier(${name} id)
  string(APPEND constants "const int SND_${id} = ${number};\n")
  string(APPEND declare "  r.AddSoundInfo(\"${name}\");\n")
  math(EXPR number "${number} + 1")
endforeach()

# The text files become one table; a text's number is its place among the
# "key=text" lines (blank lines and lines beginning with '#' do not count).
file(GLOB texts LIST_DIRECTORIES false ${SRC}/texts/*.txt)
list(SORT texts)
set(table ${OUT}/texts.txt)
file(WRITE ${table} "")
set(number 0)
foreach(source ${texts})
  file(READ ${source} content)
  if(NOT content MATCHES "\n$")
    string(APPEND content "\n")
  endif()
  file(APPEND ${table} "${content}")
  # Keys only: each line cut at its '=', list separators kept out of the list.
  string(REPLACE ";" "," keys "${content}")
  string(REGEX REPLACE "=[^\n]*" "=" keys "${keys}")
  string(REPLACE "\n" ";" keys "${keys}")
  foreach(line IN LISTS keys)
    if(line MATCHES "^#" OR NOT line MATCHES "=")
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*([^=]*[^= \t])[ \t]*=$" "\\1" key "${line}")
    identifier("${key}" id)
    string(APPEND constants "const int TEXT_${id} = ${number};\n")
    math(EXPR number "${number} + 1")
  endforeach()
endforeach()
run(text ${table} ${OUT}/Binary/textdata.txt)
file(REMOVE ${table})
string(APPEND declare "  r.AddTextFile(\"texts\");\n}\n")

file(GLOB sounds LIST_DIRECTORIES false ${SRC}/sounds/*.desc)
foreach(source ${sounds})
  get_filename_component(name ${source} NAME_WE)
  run(sound ${source} ${OUT}/Sound/${name}.ogg)
endforeach()

file(GLOB pictures LIST_DIRECTORIES false ${SRC}/pictures/*.desc)
foreach(source ${pictures})
  get_filename_component(name ${source} NAME_WE)
  run(png ${source} ${OUT}/${name}.png)
endforeach()

file(GLOB lists LIST_DIRECTORIES false ${SRC}/splash/*.txt)
foreach(source ${lists})
  file(COPY ${source} DESTINATION ${OUT}/Splash)
endforeach()

file(GLOB videos LIST_DIRECTORIES false ${SRC}/videos/*.desc)
foreach(source ${videos})
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.desc$" "" name "${name}")
  run(video ${source} ${OUT}/${name})
endforeach()

# The resource-description script, read as it stands; the game compiles it
# into Animation/effects.bs on its first start.
file(GLOB scripts LIST_DIRECTORIES false ${SRC}/script/*.as)
list(SORT scripts)
set(script "${constants}\n${declare}\n")
set(declares "")
set(builds "")
foreach(source ${scripts})
  file(READ ${source} content)
  string(APPEND script "${content}\n")
  string(REGEX MATCHALL "void Declare_[A-Za-z0-9_]+" found "${content}")
  foreach(function ${found})
    string(REPLACE "void " "" function "${function}")
    string(APPEND declares "  ${function}(r);\n")
  endforeach()
  string(REGEX MATCHALL "void Build_[A-Za-z0-9_]+" found "${content}")
  foreach(function ${found})
    string(REPLACE "void " "" function "${function}")
    string(APPEND builds "  ${function}(r);\n")
  endforeach()
endforeach()
string(APPEND script "// Every file's numbers first, then every file's layouts.\n"
       "void FillResource(CResourceReader@ r)\n{\n  DeclareFiles(r);\n${declares}${builds}}\n")
file(WRITE ${OUT}/Animation/effects.as "${script}")

# The game's data files. Each base file's list ("steps", "levels",
# "records") is followed by the lists of the files in its folder
# ({"about": "...", "<list>": [...]}, one file per stretch of the game or per
# chapter) in file-name order, so what a stretch adds in a file of its own
# lands after the others (a later level or record of the same key replaces an
# earlier one when the game reads the file).
function(join_lists base folder key command output)
  file(READ ${base} joined)
  string(JSON list ERROR_VARIABLE none GET "${joined}" ${key})
  if(none)
    set(list "[]")
  endif()
  file(GLOB parts LIST_DIRECTORIES false ${folder}/*.json)
  list(SORT parts)
  foreach(source ${parts})
    file(READ ${source} part)
    string(JSON count ERROR_VARIABLE bad LENGTH "${part}" ${key})
    if(bad)
      message(FATAL_ERROR "${source}: no \"${key}\" list (${bad})")
    endif()
    set(index 0)
    while(index LESS count)
      string(JSON entry GET "${part}" ${key} ${index})
      string(JSON at LENGTH "${list}")
      string(JSON list SET "${list}" ${at} "${entry}")
      math(EXPR index "${index} + 1")
    endwhile()
  endforeach()
  string(JSON joined SET "${joined}" ${key} "${list}")
  get_filename_component(name ${base} NAME)
  file(WRITE ${OUT}/${name} "${joined}")
  run(${command} ${OUT}/${name} ${output})
  file(REMOVE ${OUT}/${name})
endfunction()

join_lists(${SRC}/game/gamedata.json ${SRC}/game/flow steps gamedata ${OUT}/Binary/gamedata.bin)
join_lists(${SRC}/game/levels.json ${SRC}/game/levels levels levels ${OUT}/Binary/levelsdata.bin)
join_lists(${SRC}/game/library.json ${SRC}/game/library records library ${OUT}/Binary/libdata.bin)
