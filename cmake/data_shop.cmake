# The shop's art: its panel, item cards and tabs, and every upgrade's decoration with its shop
# picture. SVG sources come from tools/shopart/make_svgs.py.
include(${CMAKE_SOURCE_DIR}/cmake/pellory_art.cmake)

set(SHOP_ART Data/Gfx/Animations/Interface/Shop)
pellory_svg(${SHOP_ART}/ShopPanel.svg)
pellory_svg(${SHOP_ART}/PackagePanel.svg)
pellory_sheet(${SHOP_ART}/ShopTab.png COLUMNS 4 SIZE 150x40)
file(GLOB SHOP_UPGRADE_ART CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/Data/Gfx/Upgrades/*.svg ${CMAKE_CURRENT_SOURCE_DIR}/Data/Gfx/Upgrades/*/*.svg)
foreach(svg ${SHOP_UPGRADE_ART})
  pellory_svg(${svg})
endforeach()
