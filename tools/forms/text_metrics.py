"""Widths of label texts in the window's interface font, for gen_forms.py.

The window uses the desktop's default sans-serif font at 9 pt (12 px at 96
dpi). The advances below were measured with QFontMetrics on that font; a text
is as wide as the sum of its characters' advances (a character not listed
counts as one of the widest). Labels get a little room beyond that, so that
kerning and a slightly wider font still fit.
"""

import re

_ADVANCES = {
    3: "'ijlìíîïĩīĭįıĵĺļł",
    4: " ,-./:;IJ\\f|\xa0¦\xad·ÌÍÎÏĨĪĬĮİĴŀſ’",
    5: "!()[]rt¡²³¹ľŕŗřţťŧ",
    6: '"*?_`sz§¨ª¯°´¸º¿śŝşšźżž–“”',
    7: "FLPTYacekovxy«»ÝÞàáâãäåçèéêëðòóôõöøýÿāăąćĉċčēĕėęěĲĳķĸĹĻĽĿŁōŏőŢŤŦŶŷŸ",
    8: "$0123456789ABCEKRSVXZbdghnpqu{}¢£¤¥µ¶ÀÁÂÃÄÅÇÈÉÊËßñùúûüþĀĂĄĆĈĊČďđĒĔĖĘĚĝğġģĥħĶńņňŋŔŖŘŚŜŞŠũūŭůűųŹŻŽ€",
    9: "&DGHNOQUÐÑÒÓÔÕÖØÙÚÛÜĎĐĜĞĠĢĤŃŅŇŊŌŎŐŨŪŬŮŰŲ",
    10: "#+<=>M^w~¬±×÷ŉŵ",
    11: "%Ħ",
    12: "@Wm©®¼½¾ÆæœŴ…—",
    13: "Œ",
}
ADVANCE = {ch: w for w, chars in _ADVANCES.items() for ch in chars}
WIDEST = max(_ADVANCES)

# Height of one line of a label, and the room kept beside the text.
LINE_HEIGHT = 15
SLACK_PX = 4
SLACK_PERCENT = 4


def plain(text):
    """The text a label shows: markup of rich-text labels removed."""
    return re.sub(r"<[^>]*>", "", text)


def line_width(line):
    return sum(ADVANCE.get(ch, WIDEST) for ch in line)


def text_width(text):
    """Width in pixels a label needs for `text` on one line per line break."""
    widest = max(line_width(line) for line in plain(text).split("\n"))
    return widest + widest * SLACK_PERCENT // 100 + SLACK_PX


def wrapped_lines(text, width):
    """Lines of `text` wrapped at word boundaries into `width` pixels."""
    count = 0
    for paragraph in plain(text).split("\n"):
        line = ""
        count += 1
        for word in paragraph.split(" "):
            candidate = (line + " " + word) if line else word
            if line and text_width(candidate) > width:
                count += 1
                line = word
            else:
                line = candidate
    return count
