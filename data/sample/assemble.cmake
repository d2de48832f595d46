# Assembles the playable sample folder from the readable sources beside this
# file with the data tool:
#   cmake -DTOOL=<trovella_data> -DOUT=<folder> -P data/sample/assemble.cmake
# The folder is rebuilt from nothing, so a file dropped from the sources does
# not linger, and no stale compiled script hides a changed source.
cmake_minimum_required(VERSION 3.20)
if(NOT TOOL OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DTOOL=<trovella_data> -DOUT=<folder> -P assemble.cmake")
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

# The resource-description script is read as it stands; the game compiles it
# into Animation/effects.bs on its first start.
file(COPY ${SRC}/effects.as DESTINATION ${OUT}/Animation)
run(text ${SRC}/texts.txt ${OUT}/Binary/textdata.txt)

# Texture numbers follow the script's AddTexture order.
run(png ${SRC}/pictures/widgets.desc ${OUT}/Texture/0.png)
run(png ${SRC}/pictures/panel.desc ${OUT}/Texture/1.png)
run(png ${SRC}/pictures/cursor.desc ${OUT}/cursor.png)
run(jp2 ${OUT}/cursor.png ${OUT}/Texture/2.jp2)
file(REMOVE ${OUT}/cursor.png)
run(png ${SRC}/pictures/spark.desc ${OUT}/Texture/3.png)
run(png ${SRC}/pictures/splash_1.desc ${OUT}/splash_1.png)
run(png ${SRC}/pictures/splash_2.desc ${OUT}/splash_2.png)

run(font ${SRC}/fonts/0.desc ${OUT}/Font/0.fnt)
run(particle ${SRC}/particles/0.desc ${OUT}/Particle/0.PSI)
foreach(sound mouse_over click_menu music_menu)
  run(sound ${SRC}/sounds/${sound}.desc ${OUT}/Sound/${sound}.ogg)
endforeach()
