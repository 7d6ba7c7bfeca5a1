# Sound effects synthesised by tools/sfxsynth and the music module written by tools/modwriter.
set(AUDIO_SOUNDS
  Data/Sfx/ButtonClick.wav
  Data/Sfx/ButtonOn.wav
  Data/Sfx/Check.wav
  Data/Sfx/OptionsClick.wav
  Data/Sfx/Nanny/Free.wav
  Data/Sfx/Nanny/Song.wav
  Data/Sfx/Nanny/AwardGood.wav
  Data/Sfx/Nanny/AwardGreat.wav
  Data/Sfx/Nanny/AwardSuper.wav
  Data/Sfx/Nanny/EndBonus.wav
  Data/Sfx/Panel/Goal.wav
  Data/Sfx/Panel/Expert.wav
  Data/Sfx/Panel/Master.wav
  Data/Sfx/Parent/In.wav
  Data/Sfx/Parent/NormalOut.wav
  Data/Sfx/Parent/BadOut.wav
  Data/Sfx/Parent/GetChild.wav
  Data/Sfx/Parent/MoodUp.wav
  Data/Sfx/Parent/MoodDown.wav
  # kitchen-well and serving tables
  Data/Sfx/KitchWell/FoodReady.wav
  Data/Sfx/KitchWell/WaterReady.wav
  Data/Sfx/KitchWell/Refuse.wav
  Data/Sfx/KitchWell/DishPut.wav
  Data/Sfx/KitchWell/DishTaken.wav
  # the leaf, the toy place and the musical instrument
  Data/Sfx/Leaf/Rustle.wav
  Data/Sfx/ToyPlace/Squeak.wav
  Data/Sfx/MusInstr/Lullaby.wav
  Data/Sfx/Objects/NoGet.wav
  # bonus and rain
  Data/Sfx/Bonus/Get.wav
  Data/Sfx/Rain.wav
  # beds and nests
  Data/Sfx/Bed/Get.wav
  Data/Sfx/Bed/PutRight.wav
  Data/Sfx/Bed/PutWrong.wav
  Data/Sfx/Bed/Error.wav
  # baby birds
  Data/Sfx/Birds/MoodDown.wav
  Data/Sfx/Birds/MoodUp.wav
  Data/Sfx/Birds/WishAppear.wav
  Data/Sfx/Birds/Cry.wav)
set(audio_sound_outputs)
foreach(s ${AUDIO_SOUNDS})
  list(APPEND audio_sound_outputs ${GAME_DIR}/${s})
endforeach()
add_custom_command(OUTPUT ${audio_sound_outputs}
  COMMAND sfxsynth ${GAME_DIR} ${AUDIO_SOUNDS}
  DEPENDS sfxsynth
  COMMENT "Synthesising sound effects" VERBATIM)

set(audio_module ${GAME_DIR}/Data/Music/Pellory.mod)
add_custom_command(OUTPUT ${audio_module}
  COMMAND modwriter ${audio_module}
  DEPENDS modwriter
  COMMENT "Writing the music module" VERBATIM)

list(APPEND DATA_OUTPUTS ${audio_sound_outputs} ${audio_module})
