# The baby birds: two kinds, a boy and a girl of each, their dishes, the wish bubbles, the mood
# faces and the sex icons. The frame SVGs are drawn by tools/birdart/make_svgs.py into the
# build tree and laid into sheets; the .ani files beside the sheets in data/ are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(BIRD_ART_TOOL ${CMAKE_SOURCE_DIR}/tools/birdart/make_svgs.py)

# bird_art(<drawing> <sheet> <frames> <w>x<h>): Data/Gfx/Animations/<sheet>.png, one row.
function(bird_art drawing sheet count size)
  pellory_drawn_sheet(${BIRD_ART_TOOL} ${drawing} Data/Gfx/Animations/${sheet}.png ${count} ${size})
  set(DATA_OUTPUTS ${DATA_OUTPUTS} PARENT_SCOPE)
endfunction()

# 48x48 birds; standing, moods, eating, drinking and sleep in 2 frames, walks in 4.
foreach(kind Chick Tufty)
  foreach(sex Boy Girl)
    foreach(a Sprite Evil Cry Eat Drink Sleep)
      bird_art(Kinder/${kind}/${sex}/${a} Kinder/${kind}/${sex}/${a} 2 48x48)
    endforeach()
    foreach(a Move MoveL)
      bird_art(Kinder/${kind}/${sex}/${a} Kinder/${kind}/${sex}/${a} 4 48x48)
    endforeach()
  endforeach()
endforeach()

# The food and water dishes, emptying over four frames.
foreach(k Food Water)
  bird_art(Pictures/${k} Kinder/Pictures/${k} 4 24x24)
endforeach()

foreach(k EAT DRINK PLAY SLEEP PARENT WISHWAIT)
  bird_art(Wishes/${k} Wishes/${k} 1 40x36)
endforeach()

bird_art(Mood/Mood Mood/Mood 6 20x20)
foreach(s Boy Girl)
  bird_art(Mood/${s} Mood/${s} 1 16x16)
endforeach()
