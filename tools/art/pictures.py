"""Every picture of the resource set by name, as a function that draws it."""

import attrs
import buttons
import chrome
import icons

BITMAPS = {
    "CHECK0": lambda: chrome.check_box(cross=True),
    "CHECK1": lambda: chrome.check_box(cross=False),
    "CBBOUT": lambda: chrome.drop_button(pressed=False),
    "CBBIN": lambda: chrome.drop_button(pressed=True),
    "QUITIN": lambda: buttons.quit_button(pressed=True, focus=True),
    "QUITOUTF": lambda: buttons.quit_button(pressed=False, focus=True),
    "QUITOUTNF": lambda: buttons.quit_button(pressed=False, focus=False),
    "MAPIN": lambda: buttons.map_button(pressed=True, focus=True),
    "MAPOUTF": lambda: buttons.map_button(pressed=False, focus=True),
    "MAPOUTNF": lambda: buttons.map_button(pressed=False, focus=False),
    "BACKDROP": chrome.backdrop,
    "IRBACK": chrome.irback,
    "ABOUTBACK": chrome.aboutback,
    "TOPBAR": chrome.topbar,
}
BITMAPS.update(attrs.ICONS)

ICONS = icons.ICONS
quest_cursor = icons.quest_cursor
