# The GUI's art: buttons, boxes, slider, list scroller, edit box, cursor, panel and clouds.
# SVG sources come from tools/guiart/make_svgs.py; the .ani files beside the sheets are copied.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(GUI_ART Data/Gfx/Animations/Interface/GUI)
# Four-state sheets: normal, hover, pressed, disabled (check boxes: unchecked, hover, checked, disabled).
pellory_sheet(${GUI_ART}/MenuButton.png COLUMNS 4 SIZE 220x52)
pellory_sheet(${GUI_ART}/SmallButton.png COLUMNS 4 SIZE 130x40)
pellory_sheet(${GUI_ART}/ArrowLeft.png COLUMNS 4 SIZE 32x32)
pellory_sheet(${GUI_ART}/ArrowRight.png COLUMNS 4 SIZE 32x32)
pellory_sheet(${GUI_ART}/ArrowUp.png COLUMNS 4 SIZE 32x32)
pellory_sheet(${GUI_ART}/ArrowDown.png COLUMNS 4 SIZE 32x32)
pellory_sheet(${GUI_ART}/SliderThumb.png COLUMNS 4 SIZE 22x30)
pellory_sheet(${GUI_ART}/CheckBox.png COLUMNS 4 SIZE 28x28)
pellory_sheet(${GUI_ART}/RoundCheckBox.png COLUMNS 4 SIZE 28x28)
pellory_sheet(${GUI_ART}/Progress.png COLUMNS 2 SIZE 20x22)               # empty, filled
# Single pictures.
pellory_svg(${GUI_ART}/SliderBar.svg)
pellory_svg(${GUI_ART}/EditBox.svg)
pellory_svg(${GUI_ART}/Panel.svg)
pellory_svg(${GUI_ART}/CursorArrow.svg)
pellory_svg(${GUI_ART}/CursorHand.svg)
pellory_svg(${GUI_ART}/Cloud0.svg)
pellory_svg(${GUI_ART}/Cloud1.svg)
pellory_svg(${GUI_ART}/Cloud2.svg)
