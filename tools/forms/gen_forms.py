#!/usr/bin/env python3
"""Generates the designer forms of the main window TForm1.

Input: tools/forms/tform1_controls.tsv (every control of the main window:
name, kind, parent pane, French design caption and hint, handlers).
Outputs (committed, so that the build never runs this script):
  shell/forms/*.ui                 one form per pane, panel, menu bar, pop-up
  shell/TForm1_controls.inc        member declarations of every control
  shell/TForm1_forms.cpp           TForm1::setupForms(): runs every form
  resources/app/glyphs/*.png       button glyphs (rendered with ImageMagick)
  resources/app/glyphs.qrc
  tests/fixtures/tform1_controls.tsv  name, kind, parent for the form test

Run from anywhere: python3 tools/forms/gen_forms.py
"""

import csv
import os
import re
import subprocess
import sys
import unicodedata
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(__file__))
import glyphs as G  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FORMS = os.path.join(ROOT, "shell", "forms")
GLYPHS = os.path.join(ROOT, "resources", "app", "glyphs")

# ---------------------------------------------------------------- controls

QT_CLASS = {
    "speed button": "TSpeedButton", "label": "QLabel", "panel": "QFrame",
    "image": "TImage", "radio button": "QRadioButton", "check box": "QCheckBox",
    "up-down": "TUpDown", "list box": "QListWidget", "combo box": "QComboBox",
    "track bar": "TTrackBar", "tab sheet": "QWidget", "edit": "QLineEdit",
    "page control": "QTabWidget", "shape": "TShape", "progress bar": "QProgressBar",
    "decimal spin edit": "TDecimalSpinEdit", "group box": "QGroupBox",
    "scroll bar": "QScrollBar", "scroll box": "QScrollArea", "radio group": "QGroupBox",
    "other: colour box": "QComboBox", "web label": "QLabel", "check list box": "QListWidget",
    "colour grid": "TCColorGrid", "memo": "QPlainTextEdit", "other: bevel": "QFrame",
    "other: button": "QPushButton", "other: rich edit": "QTextEdit", "spin edit": "TCSpinEdit",
    "status bar": "QStatusBar",
}
CUSTOM = {
    "TSpeedButton": ("QToolButton", "platform/tspeedbutton.h"),
    "TImage": ("QWidget", "platform/timage.h"),
    "TUpDown": ("QWidget", "platform/tupdown.h"),
    "TTrackBar": ("QSlider", "platform/ttrackbar.h"),
    "TShape": ("QWidget", "platform/tshape.h"),
    "TDecimalSpinEdit": ("QDoubleSpinBox", "platform/tspinedit.h"),
    "TCSpinEdit": ("QSpinBox", "platform/tspinedit.h"),
    "TCColorGrid": ("QWidget", "platform/tcolorgrid.h"),
}
CONTAINERS = {"panel", "group box", "radio group", "tab sheet", "page control", "scroll box"}
NON_VISUAL = {"timer", "dialog", "other: image list", "main menu", "popup menu", "menu item"}


def unescape(text):
    return text.replace("\\r\\n", "\n").replace("\\n", "\n")


def load_controls():
    rows = {}
    order = []
    with open(os.path.join(ROOT, "tools", "forms", "tform1_controls.tsv"), encoding="utf-8") as f:
        for r in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            r["caption"] = unescape(r["caption"])
            r["hint"] = unescape(r["hint"])
            rows[r["name"]] = r
            order.append(r["name"])
    return rows, order


C, ORDER = load_controls()


def natkey(name):
    return [int(t) if t.isdigit() else t.lower() for t in re.split(r"(\d+)", name)]


# ---------------------------------------------------------------- placement
# Controls whose pane the descriptions leave open, placed where a designer
# would look for them; the rest follow the nearest-numbered control of the
# same family that has a stated pane.
PLACE = {
    "sPanel9": "ScrollBox5", "sPanel17": "ScrollBox5", "sPanel37": "ScrollBox5",
    "sPanel86": "ScrollBox5", "sPanel88": "ScrollBox5", "sPanel30": "sPanel25",
    "sPanel43": "Panel1", "sPanel56": "ScrollBox5", "sPanel62": "TabSheet3",
    "PageControl6": "ScrollBox5", "TabSheet13": "PageControl6",
    "edit": "ScrollBox5", "Edit1": "ScrollBox5",
    "Label198": "sPanel81", "Label4": "sPanel77", "Label5": "sPanel77",
    "sTrackBar1": "sPanel20", "Bevel40": "sPanel40",
    "sSpeedButton26": "sPanel39", "sSpeedButton27": "sPanel39", "sSpeedButton47": "sPanel39",
    "sSpeedButton51": "sPanel39", "sSpeedButton29": "sPanel27", "sSpeedButton31": "sPanel27",
    "sSpeedButton53": "sPanel27", "sSpeedButton56": "sPanel27",
    "sSpeedButton76": "TabSheet3", "sSpeedButton77": "TabSheet3",
    **{f"sSpeedButton{i}": "TabSheet3" for i in range(79, 93)},
    "last_memo": "sPanel79", "rappel_avant_last_memo": "sPanel79",
    "SpeedButton291": "sPanel79", "sUpDown4": "sPanel79",
    "SpeedButton101": "sPanel39", "SpeedButton111": "sPanel27",
    "SpeedButton1370": "sPanel27", "SpeedButton1371": "sPanel27",
    "SpeedButton3": "Panel12", "SpeedButton38": "Panel12", "SpeedButton40": "Panel12",
    "SpeedButton47": "Panel12", "SpeedButton43": "Panel12", "SpeedButton44": "Panel12",
    "SpeedButton5600": "sPanel35", "SpeedButton137": "sPanel72",
    "SpeedButton76": "sPanel85", "SpeedButton139": "sPanel72",
    "SpeedButton134": "sPanel71", "SpeedButton135": "sPanel71", "SpeedButton155": "sPanel71",
    "SpeedButton158": "sPanel71", "SpeedButton159": "sPanel71", "SpeedButton160": "sPanel71",
    "SpeedButton163": "sPanel71", "SpeedButton51": "sPanel71", "SpeedButton59": "sPanel71",
    "SpeedButton85": "sPanel71", "SpeedButton320": "sPanel71", "SpeedButton164": "sPanel71",
    "SpeedButton7": "sPanel71", "SpeedButton82": "sPanel71",
    "SpeedButton1550": "sPanel70", "SpeedButton141": "sPanel70", "SpeedButton6900": "sPanel70",
    "SpeedButton210": "sPanel70",
    "sCheckBox3": "sPanel70", "sCheckBox5": "sPanel70",
    "sSpeedButton105": "sPanel81_couleur", "sSpeedButton106": "sPanel81_couleur",
    "sSpeedButton134": "sPanel82", "sImage7": "sPanel26",
    "SpeedButton167": "sPanel40", "SpeedButton168": "sPanel40", "SpeedButton169": "sPanel16",
    "CSpinEdit3": "sPanel81", "TrackBar14": "sPanel81_couleur", "ListBox4": "sPanel24",
    "RadioGroup2": "sPanel69", "RadioGroup3": "sPanel69", "RadioButton12": "RadioGroup2",
    "RadioButton13": "RadioGroup2", "RadioButton14": "RadioGroup3", "Label24": "sPanel69",
    "Label235": "sPanel69",
    "ProgressBar7": "sPanel82", "Shape1": "sPanel81_couleur", "Label100": "TabSheet21",
}

MENU_ROOTS = ["MainMenu1", "MainMenu2", "MainMenu4", "PopupMenu7", "PopupMenu9", "PopupMenu2",
              "PopupMenuAccessoires"]


def split_num(name):
    m = re.match(r"^([A-Za-z_]+?)(\d+)(.*)$", name)
    return (m.group(1), int(m.group(2)), m.group(3)) if m else (name, None, "")


# Panes whose contents are laid out by hand: no guessed control joins them.
CURATED = {"sPanel8", "sPanel79", "sPanel20"}


def widget_parent(name):
    r = C[name]
    p = r["parent"]
    if name in PLACE:
        return PLACE[name]
    if p:
        return p
    prefix, num, _ = split_num(name)
    best = None
    for other, o in C.items():
        if other == name or o["kind"] in NON_VISUAL or not o["parent"] or o["parent"] == "TForm1":
            continue
        if o["parent"] in C and C[o["parent"]]["kind"] in ("page control",):
            continue
        if o["parent"] in CURATED:
            continue
        op, on, _ = split_num(other)
        if op != prefix or on is None or num is None:
            continue
        d = abs(on - num)
        if best is None or d < best[0]:
            best = (d, o["parent"])
    return best[1] if best else "ScrollBox5"


WIDGETS = [n for n in ORDER if C[n]["kind"] not in NON_VISUAL]
PARENT = {n: widget_parent(n) for n in WIDGETS}
KIDS = {}
for n in sorted(WIDGETS, key=natkey):
    KIDS.setdefault(PARENT[n], []).append(n)

# Regions of the main window built by the main form itself.
REGIONS = ["sPanel2", "sPanel3", "sPanel18", "sPanel21", "sPanel20", "sPanel19", "sPanel13",
           "sPanel27", "sPanel39", "sPanel11", "sPanel14", "sPanel5", "ScrollBox5", "sStatusBar1"]


def is_container(n):
    return n in C and C[n]["kind"] in CONTAINERS


# Form roots: every container that gets its own .ui file.
ROOTS = []
for n in sorted(WIDGETS, key=natkey):
    if n in REGIONS or not is_container(n):
        continue
    p = PARENT[n]
    if p in ("sPanel11", "ScrollBox5", "TForm1", "sPanel14") or n == "Panel1":
        ROOTS.append(n)

# ---------------------------------------------------------------- geometry
# (left, top, width, height); None keeps the measured value.
GEOM = {
    "sPanel41": (79, 421, 65, 54), "sPanel76": (90, 268, 109, 125),
    "sPanel84": (36, 235, 53, 93), "sPanel87": (43, 140, 110, 92),
    "sPanel7": (45, 30, 65, 65), "sPanel75": (37, 90, 65, 55),
    "sPanel85": (1400, 636, 110, 220), "sPanel10": (940, 120, 110, None),
    "sPanel9": (220, 182, 183, 435), "sPanel16": (600, 50, 202, 298),
    "sPanel17": (232, 64, 480, 600), "sPanel88": (300, 120, 385, 410),
    "sPanel60": (312, 168, 425, 449), "sPanel80": (56, 248, 185, 201),
    "sPanel89": (260, 120, 217, 201), "sPanel91": (24, 272, None, None),
    "PageControl4": (1320, 74, 180, 655), "PageControl5": (300, 100, 1008, 720),
    "sPanel15": (1042, 100, 50, 394), "sPanel12": (1000, 60, None, 570),
    "sPanel59": (948, 60, None, None), "Panel13": (700, 60, None, None),
    "Panel12": (640, 60, None, None),
    "sPanel550": (0, 0, 1000, 25), "sPanel560": (0, 25, 25, 800),
    "sImage1": (None, None, 481, 641), "PageControl1": (240, 40, None, None),
    "sPanel4": (None, None, 480, 660), "sPanel52": (None, None, 480, 660),
    "SpeedButton205": (None, None, 10, 10), "SpeedButton206": (None, None, 10, 10),
    "SpeedButton1871": (None, None, 10, 10),
    "sPanel77": (30, 30, None, None),
    # The close button of the volume-effect help panel, top right.
    "SpeedButton196": (190, 4, 24, 20),
}
# Fixed geometry of controls placed on the drawing area.
ABS = {
    "Image_mannnequin": (0, 0, 827, 1170), "Image1": (0, 0, 827, 1170),
    "Label196": (300, 560, 140, 16), "Label197": (300, 580, 80, 16),
    "ProgressBar6": (300, 600, 250, 16), "Label286": (560, 600, 20, 16),
    "Label287": (580, 600, 30, 16),
}
HIDDEN_KINDS_ROOT = True  # floating panels start hidden
HIDDEN = {"sPanel41", "sPanel76", "sPanel84", "sPanel87", "sPanel7", "sPanel75", "Edit1",
          "ListBox1", "ListBox8", "edit", "sTrackBar1", "Label198", "sPanel550", "sPanel560",
          "ProgressBar1", "Label196", "Label197", "ProgressBar6", "Label286", "Label287",
          "sPanel64", "sPanel77", "sPanel37"} | {f"Image_fusionn_{i}" for i in range(1, 21)}
# Drop-down lists with an edit field whose text the program sets.
EDITABLE = {"ComboBox10"}
TOOL_PANES = [n for n in KIDS.get("sPanel11", [])]
VISIBLE_PANE = "sPanel8"

# Explicit order of the top bar and of the drawing-tools pane.
ORDER_IN = {
    "sPanel20": ["sSpeedButton104", "sSpeedButton52", "sSpeedButton93001", "sSpeedButton49", "tissus",
                 "sSpeedButton50", "sSpeedButton48", "sSpeedButton54", "sSpeedButton2800",
                 "sSpeedButton93", "sSpeedButton107", "sSpeedButton109", "sSpeedButton120",
                 "sSpeedButton129zoommoins", "sTrackBar9", "sSpeedButton126_zoomplus",
                 "Label242", "Label243", "sTrackBar1"],
    "sPanel8": ["SpeedButton83", "SpeedButton46", "SpeedButton4", "SpeedButton17", "SpeedButton_EG",
                "SpeedButton27", "SpeedButton570", "SpeedButton15", "SpeedButton39_palette",
                "SpeedButton164_brush", "SpeedButton1630", "SpeedButton206", "SpeedButton162",
                "SpeedButton86", "SpeedButton88", "SpeedButton151", "SpeedButton18", "SpeedButton114",
                "SpeedButton64", "SpeedButton154", "SpeedButton1871", "sSpeedButton4600",
                "sSpeedButton31_barre", "SpeedButton156", "SpeedButton157", "SpeedButton205",
                "SpeedButton166", "sImage6", "SpeedButton14_man", "SpeedButton743", "SpeedButton161",
                "sSpeedButton126", "SpeedButton5700", "SpeedButton140", "SpeedButton208_gif"],
}

# ---------------------------------------------------------------- glyphs
GLYPH = {
    # top bar
    "sSpeedButton104": "pin", "sSpeedButton52": "pencil", "sSpeedButton93001": "palette",
    "sSpeedButton49": "collection", "tissus": "canvas", "sSpeedButton50": "fabric",
    "sSpeedButton48": "accessory", "sSpeedButton54": "model", "sSpeedButton2800": "shapes",
    "sSpeedButton93": "views", "sSpeedButton107": "scrapbook", "sSpeedButton109": "clean",
    "sSpeedButton120": "volume", "sSpeedButton129zoommoins": "zoom_out",
    "sSpeedButton126_zoomplus": "zoom_in", "sSpeedButton26_rappel_volet_droite": "right_pane",
    "sSpeedButton26": "open", "sSpeedButton27": "save", "sSpeedButton47": "new",
    "sSpeedButton29": "scanner", "sSpeedButton30": "collection", "sSpeedButton31": "fabric",
    "sSpeedButton32": "model", "sSpeedButton53": "canvas", "sSpeedButton56": "help",
    "sSpeedButton1600": "print",
    # drawing-tools pane
    "SpeedButton83": "pencil", "SpeedButton46": "picker", "SpeedButton4": "brush",
    "SpeedButton17": "eraser_big", "SpeedButton_EG": "eraser", "SpeedButton27": "text",
    "SpeedButton570": "font", "SpeedButton15": "palette", "SpeedButton39_palette": "palette_quick",
    "SpeedButton164_brush": "palette_global", "SpeedButton1630": "zone_rect",
    "SpeedButton206": "trigger", "SpeedButton162": "zone_delete", "SpeedButton86": "move",
    "SpeedButton88": "resize", "SpeedButton151": "crop", "SpeedButton18": "undo",
    "SpeedButton114": "redo", "SpeedButton64": "clear", "SpeedButton154": "grid",
    "SpeedButton1871": "trigger", "sSpeedButton4600": "grid_step", "sSpeedButton31_barre": "rulers",
    "SpeedButton156": "symmetry", "SpeedButton157": "target", "SpeedButton205": "trigger",
    "SpeedButton166": "layer", "SpeedButton14_man": "mannequin_import", "SpeedButton743": "models",
    "SpeedButton161": "model_save", "sSpeedButton126": "grayscale", "SpeedButton5700": "hatch_3",
    "SpeedButton140": "trigger", "SpeedButton152": "memo_store", "SpeedButton153": "enlarge",
    "SpeedButton187_2": "restore_size", "SpeedButton87": "merge", "SpeedButton89": "swap",
    "SpeedButton95": "swap", "SpeedButton182": "zone_free", "SpeedButton183": "zone_rect",
    "last_memo": "memo", "rappel_avant_last_memo": "memo", "SpeedButton291": "list",
    # shapes
    "LineButton": "line", "RectangleButton": "rect", "EllipseButton": "ellipse",
    "RoundRectButton": "roundrect", "SpeedButton142": "roundrect", "SpeedButton240": "zone_delete",
    "SpeedButton5600": "eraser_big", "SpeedButton137": "eraser_big", "SpeedButton81": "eraser_big",
    "SpeedButton191": "eraser_big", "SpeedButton189": "pencil", "SpeedButton74": "picker",
    "SpeedButton29": "undo", "SpeedButton31": "redo", "SpeedButton14": "undo", "SpeedButton39": "redo",
    "SpeedButton42": "close", "ferme_motifs": "close", "fermer_pinceau": "close",
    "SpeedButton193": "palette", "SpeedButton192": "brush", "SpeedButton84": "merge",
    "SpeedButton208": "palette", "SpeedButton209": "palette", "SpeedButton76": "palette",
    "SpeedButton139": "palette",
}
# Pencil diameters in mm.
for n, mm in {"SpeedButton26": 1, "SpeedButton28": 2, "SpeedButton24": 3, "SpeedButton25": 4,
              "SpeedButton057": 5, "SpeedButton58": 6, "SpeedButton3": 1, "SpeedButton38": 2,
              "SpeedButton40": 3, "SpeedButton47": 4, "SpeedButton43": 5, "SpeedButton44": 6}.items():
    GLYPH[n] = f"dot_{mm}"
# Pencil colours, in the order of the colour table.
COLOUR_BUTTONS = ["sSpeedButton16", "sSpeedButton28", "sSpeedButton55", "sSpeedButton57"] + \
    [f"sSpeedButton{i}" for i in range(62, 75)]
for n, (_, rgb) in zip(COLOUR_BUTTONS, G.NAMED_COLOURS):
    GLYPH[n] = f"colour_{rgb}"
# Airbrush stamps, top to bottom on the motifs panel.
for i, n in enumerate(["sSpeedButton20", "sSpeedButton21", "sSpeedButton18", "sSpeedButton22",
                       "sSpeedButton23", "sSpeedButton19", "sSpeedButton24", "sSpeedButton25",
                       "sSpeedButton35", "sSpeedButton36", "sSpeedButton37", "sSpeedButton38",
                       "sSpeedButton39", "sSpeedButton40", "sSpeedButton41"]):
    GLYPH[n] = f"stamp_{i + 1}"
# Brush styles.
for i, n in enumerate(["sSpeedButton33", "sSpeedButton34", "sSpeedButton42", "sSpeedButton43",
                       "sSpeedButton44", "sSpeedButton45", "sSpeedButton46"]):
    GLYPH[n] = f"hatch_{i}"

# Glyph by the words of a button's hint (accents removed, lower case).
KEYWORDS = [
    ("ferm", "close"), ("sortie", "exit"), ("quitter", "exit"), ("exit", "exit"),
    ("zoom", "zoom_in"), ("agrandi", "enlarge"), ("redui", "resize"), ("aide", "help"), ("help", "help"),
    ("imprim", "print"), ("print", "print"), ("enregistr", "save"), ("sauv", "save"), ("save", "save"),
    ("ouvr", "open"), ("open", "open"), ("nouve", "new"), ("creation", "new"),
    ("supprim", "trash"), ("suppression", "trash"), ("delete", "trash"), ("detrui", "trash"),
    ("effac", "clear"), ("annul", "undo"), ("restitution", "redo"), ("rappel", "open"),
    ("memo", "memo"), ("histori", "list"), ("rotation de 90 vers la gauche", "rotate_left"),
    ("rotation", "rotate_right"), ("inversion", "flip"), ("symetr", "symmetry"), ("dupli", "duplicate"),
    ("deplac", "move_zone"), ("copi", "copy"), ("presse papier", "paste"), ("couleur", "palette"),
    ("gris", "grayscale"), ("clar", "light"), ("lumin", "light"), ("sombr", "dark"),
    ("grille", "grid"), ("regle", "rulers"), ("mire", "target"), ("zone", "zone_rect"),
    ("tissu", "fabric"), ("canevas", "canvas"), ("canvas", "canvas"), ("accessoir", "accessory"),
    ("mannequin", "model"), ("modele", "models"), ("model", "models"), ("collection", "collection"),
    ("scroll", "scroll"), ("pleine page", "fullscreen"), ("visu", "eye"), ("vue", "views"),
    ("masque", "mask"), ("fusion", "merge"), ("gif", "gif"), ("image", "image"),
    ("recherche", "search"), ("gonflement", "volume"), ("volume", "volume"), ("3d", "volume"),
    ("groupe", "layer"), ("axe", "axis"), ("cercle", "circle"), ("elipse", "ellipse"),
    ("transf", "transfer"), ("mail", "mail"), ("web", "web"), ("site", "web"), ("verrou", "lock"),
    ("suivant", "right"), ("next", "right"), ("precedent", "left"), ("haut", "up"), ("bas", "down"),
    ("valid", "ok"), ("ajout", "plus"), ("plus", "plus"), ("moins", "minus"), ("trait", "freehand"),
    ("trace", "freehand"), ("crayon", "pencil"), ("pinceau", "brush"), ("gomm", "eraser"),
]


def fold(text):
    t = unicodedata.normalize("NFD", text)
    return "".join(ch for ch in t if unicodedata.category(ch) != "Mn").lower().replace("°", "")


def glyph_for(name):
    if name in GLYPH:
        return GLYPH[name]
    hint = fold(C[name]["hint"])
    for word, g in KEYWORDS:
        if word in hint:
            return g
    low = name.lower()
    for word, g in (("zoomplus", "zoom_in"), ("zoommoins", "zoom_out"), ("sup", "trash"),
                    ("fermer", "close"), ("ouvre", "open"), ("aide", "help"), ("coul", "palette"),
                    ("memo", "memo"), ("reset", "undo"), ("imprimer", "print"), ("deplacer", "move_zone"),
                    ("fusionner", "merge"), ("masque", "mask"), ("dupl", "duplicate"), ("axe", "axis"), ("effacer", "clear")):
        if word in low:
            return g
    # Letter badge from the words of the hint, or the button's number.
    words = [w for w in re.findall(r"[a-z0-9]+", hint) if len(w) > 3]
    if words:
        return "badge_" + words[0][:2].capitalize()
    _, num, _ = split_num(name)
    return "badge_" + (str(num % 100) if num is not None else name[:2])


# ---------------------------------------------------------------- sizes

def text_width(text, per=6.3):
    lines = text.split("\n") or [""]
    return int(max(len(line) for line in lines) * per) + 6


def is_glyph_button(n):
    return C[n]["kind"] == "speed button" and not C[n]["caption"].strip()


def leaf_size(n, inner_w):
    k = C[n]["kind"]
    cap = C[n]["caption"]
    full = max(40, inner_w)
    if k == "speed button":
        if not cap.strip():
            return (28, 28) if PARENT[n] in ("sPanel20", "sPanel39", "sPanel27", "sPanel13", "sPanel19") else (30, 30)
        return (min(full, max(44, text_width(cap) + 12)), 24)
    if k in ("label", "web label"):
        lines = max(1, cap.count("\n") + 1)
        return (min(full, max(24, text_width(cap))), 15 * lines + 1)
    if k in ("check box", "radio button"):
        return (min(full, text_width(cap) + 24), 20)
    if k in ("combo box", "other: colour box"):
        return (min(full, 170), 22)
    if k == "edit":
        return (min(full, 120), 22)
    if k in ("decimal spin edit", "spin edit"):
        return (56, 22)
    if k == "up-down":
        return (17, 22)
    if k == "track bar":
        return (min(full, 170), 26)
    if k == "scroll bar":
        return (min(full, 170), 17)
    if k in ("list box", "check list box"):
        return (full, 96)
    if k in ("memo", "other: rich edit"):
        return (full, 80)
    if k == "colour grid":
        return (112, 112)
    if k == "image":
        return (64, 64)
    if k == "shape":
        return (26, 26)
    if k == "progress bar":
        return (full, 14)
    if k == "other: bevel":
        return (full, 4)
    if k == "other: button":
        return (max(60, text_width(cap) + 16), 24)
    if k == "status bar":
        return (full, 22)
    return (60, 22)


GROUP_OF = {
    "speed button": 1, "other: button": 1, "check box": 2, "radio button": 2, "label": 3,
    "web label": 3, "combo box": 4, "other: colour box": 4, "edit": 4, "decimal spin edit": 4,
    "spin edit": 4, "up-down": 4, "track bar": 4, "scroll bar": 4, "list box": 5,
    "check list box": 5, "memo": 5, "other: rich edit": 5, "colour grid": 5, "image": 6,
    "shape": 6, "progress bar": 7, "other: bevel": 7,
}

# Computed geometry: name -> [x, y, w, h]
GEO = {}
MARGIN, GAP = 6, 4


def band(n):
    k = C[n]["kind"]
    if k in ("group box", "radio group"):
        return 18
    return 0


def layout(n, width):
    """Lays out the children of container n inside the given width; returns height."""
    k = C[n]["kind"] if n in C else "panel"
    if k == "page control":
        pages = [c for c in KIDS.get(n, []) if C[c]["kind"] == "tab sheet"]
        h = 0
        for p in pages:
            h = max(h, layout(p, width - 6))
        for p in pages:
            GEO[p] = [0, 0, width - 6, h]
        return h + 30
    if k == "scroll box":
        h = layout_children(n, width - 18, 0)
        return min(max(h, 120), 420)
    return layout_children(n, width, band(n))


def layout_children(n, width, top):
    kids = KIDS.get(n, [])
    explicit = [c for c in kids if c in ABS]
    flow = [c for c in kids if c not in ABS]
    for c in explicit:
        GEO[c] = list(ABS[c])
    order = ORDER_IN.get(n)
    fly = [c for c in flow if c in GEOM and GEOM[c][0] is not None]
    flow = [c for c in flow if c not in fly]
    for c in fly:
        place_fixed(c, width)
    if order:
        rest = [c for c in flow if c not in order]
        flow = [c for c in order if c in flow] + rest
        grouped = [[c for c in flow if not is_container(c)], [c for c in flow if is_container(c)]]
    else:
        others = flow
        groups = {}
        for c in others:
            if is_glyph_button(c):
                g = 0
            elif is_container(c):
                g = 9
            else:
                g = GROUP_OF.get(C[c]["kind"], 8)
            groups.setdefault(g, []).append(c)
        grouped = [groups[g] for g in sorted(groups)]
    inner = width - 2 * MARGIN
    y = MARGIN + top
    bottom = y
    for grp in grouped:
        x = MARGIN
        row_h = 0
        y = bottom if bottom > MARGIN + top else y
        for c in grp:
            if is_container(c):
                w, h = size_container(c, inner)
            else:
                w, h = leaf_size(c, inner)
                if c in GEOM:
                    gw, gh = GEOM[c][2], GEOM[c][3]
                    w, h = gw or w, gh or h
            w = min(w, inner)
            if x + w > MARGIN + inner and x > MARGIN:
                x = MARGIN
                y += row_h + GAP
                row_h = 0
            GEO[c] = [x, y, w, h]
            x += w + GAP
            row_h = max(row_h, h)
        bottom = y + row_h + GAP * 2
        y = bottom
    return bottom + MARGIN


def size_container(c, avail):
    g = GEOM.get(c)
    w = g[2] if g and g[2] else avail
    h = layout(c, w)
    if g and g[3]:
        h = max(h, g[3]) if C[c]["kind"] != "tab sheet" else h
    return w, h


def place_fixed(c, parent_w):
    g = GEOM[c]
    w, h = size_container(c, g[2] or 200) if is_container(c) else leaf_size(c, g[2] or 200)
    GEO[c] = [g[0], g[1], g[2] or w, g[3] or h]


# Lay out every root.
ROOT_SIZE = {}
for r in ROOTS:
    g = GEOM.get(r, (None, None, None, None))
    if PARENT[r] == "sPanel11":
        w = 210
    elif r == "Panel1":
        w = 327
    else:
        w = g[2] or (260 if C[r]["kind"] == "page control" else 220)
    h = layout(r, w)
    if PARENT[r] == "sPanel11":
        h = max(h, 780)
    if g[3]:
        h = max(h, g[3])
    ROOT_SIZE[r] = (g[0] if g[0] is not None else 40, g[1] if g[1] is not None else 40, w, h)

for region, w in (("sPanel20", 786), ("sPanel13", None), ("sPanel19", None), ("sPanel27", None),
                  ("sPanel39", None)):
    kids = KIDS.get(region, [])
    if region == "sPanel20":
        x = 4
        for c in ORDER_IN["sPanel20"]:
            if c not in kids:
                continue
            cw, ch = leaf_size(c, 200)
            if C[c]["kind"] == "track bar":
                cw, ch = 110, 26
            if c == "sTrackBar1":
                cw = 60
            GEO[c] = [x, (30 - ch) // 2, cw, ch]
            x += cw + (10 if c in ("sSpeedButton104", "sSpeedButton120") else 3)
    else:
        x = 3
        for c in kids:
            cw, ch = leaf_size(c, 200)
            GEO[c] = [x, (30 - ch) // 2, cw, ch]
            x += cw + 3
        ROOT_SIZE[region] = (0, 0, max(x, 10), 30)

# ---------------------------------------------------------------- .ui writing


def prop(name, inner):
    return f'<property name="{name}">{inner}</property>'


def s(text):
    return f"<string>{escape(text)}</string>"


def rect(x, y, w, h):
    return f"<rect><x>{x}</x><y>{y}</y><width>{w}</width><height>{h}</height></rect>"


class UiWriter:
    def __init__(self):
        self.custom = set()
        self.members = []  # (class, name) of the generated members
        self.used_glyphs = set()

    def cls(self, n):
        c = QT_CLASS[C[n]["kind"]]
        if c in CUSTOM:
            self.custom.add(c)
        return c

    def widget(self, n, ind, root=False):
        r = C[n]
        k = r["kind"]
        c = self.cls(n)
        out = []
        pad = " " * ind
        out.append(f'{pad}<widget class="{c}" name="{n}">')
        if k == "tab sheet":
            out.append(f'{pad} <attribute name="title">{s(r["caption"].strip() or n)}</attribute>')
        geo = GEO.get(n)
        if root:
            x, y, w, h = ROOT_SIZE[n]
            out.append(pad + " " + prop("geometry", rect(0, 0, w, h)))
        elif geo and k != "tab sheet":
            out.append(pad + " " + prop("geometry", rect(*geo)))
        out += [pad + " " + p for p in self.props(n)]
        if n in HIDDEN and not root:
            out.append(pad + " " + prop("visible", "<bool>false</bool>"))
        if k == "scroll box":
            out.append(f'{pad} <property name="widgetResizable"><bool>false</bool></property>')
            gw = (GEO.get(n) or ROOT_SIZE.get(n))[2]
            ch = layout_children(n, gw - 18, 0)
            out.append(f'{pad} <widget class="QWidget" name="{n}_contents">')
            out.append(pad + "  " + prop("geometry", rect(0, 0, gw - 18, ch)))
            for kid in KIDS.get(n, []):
                out += self.widget(kid, ind + 2)
            out.append(f"{pad} </widget>")
        else:
            for kid in KIDS.get(n, []):
                out += self.widget(kid, ind + 1)
        out.append(f"{pad}</widget>")
        if not root:
            self.members.append((c, n))
        return out

    def props(self, n):
        r = C[n]
        k = r["kind"]
        cap, hint = r["caption"], r["hint"]
        ps = []
        if hint:
            ps.append(prop("toolTip", s(hint)))
        if k == "speed button":
            if cap.strip():
                ps.append(prop("text", s(cap)))
            else:
                g = glyph_for(n)
                self.used_glyphs.add(g)
                ps.append(prop("icon", f'<iconset resource="../../resources/app/glyphs.qrc">'
                                       f"<normaloff>:/glyphs/{g}.png</normaloff>:/glyphs/{g}.png</iconset>"))
                sz = 8 if GEO.get(n, [0, 0, 30])[2] <= 12 else (22 if GEO.get(n, [0, 0, 30])[2] <= 28 else 24)
                ps.append(prop("iconSize", f"<size><width>{sz}</width><height>{sz}</height></size>"))
        elif k in ("label",):
            if cap:
                ps.append(prop("text", s(cap)))
        elif k == "web label":
            ps.append(prop("text", s(f'<a href="#">{cap or n}</a>')))
            ps.append(prop("textFormat", "<enum>Qt::RichText</enum>"))
            ps.append(prop("openExternalLinks", "<bool>false</bool>"))
        elif k in ("check box", "radio button", "other: button"):
            ps.append(prop("text", s(cap)))
        elif k in ("group box", "radio group"):
            ps.append(prop("title", s(cap)))
        elif k == "panel":
            ps.append(prop("frameShape", "<enum>QFrame::StyledPanel</enum>"))
            ps.append(prop("autoFillBackground", "<bool>true</bool>"))
        elif k == "other: bevel":
            ps.append(prop("frameShape", "<enum>QFrame::HLine</enum>"))
            ps.append(prop("frameShadow", "<enum>QFrame::Sunken</enum>"))
        elif k in ("track bar", "scroll bar"):
            ps.append(prop("orientation", "<enum>Qt::Horizontal</enum>"))
        elif k == "combo box" and n in EDITABLE:
            ps.append(prop("editable", "<bool>true</bool>"))
        elif k == "edit":
            if cap:
                ps.append(prop("text", s(cap)))
        elif k in ("memo",):
            if cap:
                ps.append(prop("plainText", s(cap)))
        elif k == "progress bar":
            ps.append(prop("value", "<number>0</number>"))
            ps.append(prop("textVisible", "<bool>false</bool>"))
        if k == "image" and n in ("Image1", "Image_mannnequin"):
            pass
        return ps

    def document(self, clsname, body):
        out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', f" <class>{clsname}</class>"]
        out += body
        if self.custom:
            out.append(" <customwidgets>")
            for c in sorted(self.custom):
                ext, hdr = CUSTOM[c]
                out.append(f"  <customwidget><class>{c}</class><extends>{ext}</extends>"
                           f"<header>{hdr}</header></customwidget>")
            out.append(" </customwidgets>")
        out.append(" <resources/>")
        out.append(" <connections/>")
        out.append("</ui>")
        return "\n".join(out) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


ALL_GLYPHS = set()
FORM_INFO = []  # (file stem, ui class, root name, root class, parent expr, members, kind)


def pane_form(root):
    w = UiWriter()
    body = w.widget(root, 1, root=True)
    stem = root
    write(os.path.join(FORMS, stem + ".ui"), w.document("Form_" + root, body))
    ALL_GLYPHS.update(w.used_glyphs)
    FORM_INFO.append((stem, "Form_" + root, root, w.cls(root), PARENT[root], w.members, "pane"))


def main_form():
    """TForm1.ui: the regions of the main window around the drawing area."""
    w = UiWriter()
    b = []

    def fixed(n, cls, ind, width=None, height=None, props=(), kids=True, layout_xml=None):
        pad = " " * ind
        o = [f'{pad}<widget class="{cls}" name="{n}">']
        if width is not None:
            o.append(pad + " " + prop("minimumSize", f"<size><width>{width}</width><height>0</height></size>"))
            o.append(pad + " " + prop("maximumSize", f"<size><width>{width}</width><height>16777215</height></size>"))
        if height is not None:
            o.append(pad + " " + prop("minimumSize", f"<size><width>0</width><height>{height}</height></size>"))
            o.append(pad + " " + prop("maximumSize", f"<size><width>16777215</width><height>{height}</height></size>"))
        o += [pad + " " + p for p in props]
        if n in C:
            o += [pad + " " + p for p in w.props(n) if "frameShape" not in p]
        if layout_xml:
            o += layout_xml
        if kids:
            for kid in KIDS.get(n, []):
                if kid not in ROOTS:
                    o += w.widget(kid, ind + 1)
        o.append(f"{pad}</widget>")
        if n in C:
            w.members.append((QT_CLASS[C[n]["kind"]], n))
        return o

    def hbox(name, items, ind, margins=0):
        pad = " " * ind
        o = [f'{pad}<layout class="QHBoxLayout" name="{name}">',
             f'{pad} <property name="spacing"><number>0</number></property>']
        for side in ("left", "top", "right", "bottom"):
            o.append(f'{pad} <property name="{side}Margin"><number>{margins}</number></property>')
        for it in items:
            o.append(f"{pad} <item>")
            o += it
            o.append(f"{pad} </item>")
        o.append(f"{pad}</layout>")
        return o

    def spacer(name, ind, width=None):
        pad = " " * ind
        if width is None:
            return [f'{pad}<spacer name="{name}"><property name="orientation"><enum>Qt::Horizontal</enum></property>'
                    f'<property name="sizeHint" stdset="0"><size><width>0</width><height>0</height></size></property></spacer>']
        return [f'{pad}<spacer name="{name}"><property name="orientation"><enum>Qt::Horizontal</enum></property>'
                f'<property name="sizeType"><enum>QSizePolicy::Fixed</enum></property>'
                f'<property name="sizeHint" stdset="0"><size><width>{width}</width><height>0</height></size></property></spacer>']

    def sized(n, ind):
        x, y, wd, ht = ROOT_SIZE[n]
        return fixed(n, "QFrame", ind, width=wd)

    bar = [
        spacer("sPanel21_leftGap", 6, 210),
        fixed("sPanel20", "QFrame", 6, width=786),
        spacer("sPanel21_gap1", 6),
        sized("sPanel39", 6), sized("sPanel13", 6), sized("sPanel27", 6),
        spacer("sPanel21_gap2", 6),
        sized("sPanel19", 6),
    ]
    sPanel21 = fixed("sPanel21", "QFrame", 5, kids=False, layout_xml=hbox("sPanel21_layout", bar, 5))
    status = fixed("sStatusBar1", "QStatusBar", 5, kids=False,
                   props=[prop("sizeGripEnabled", "<bool>false</bool>")])
    # the drawing area
    area_kids = []
    for kid in KIDS.get("ScrollBox5", []):
        if kid not in ROOTS:
            if kid not in ABS:
                GEO[kid] = [860, 20 + 20 * len(area_kids), *leaf_size(kid, 200)]
            area_kids += w.widget(kid, 7)
    scroll = ['    <widget class="QScrollArea" name="ScrollBox5">',
              '     <property name="widgetResizable"><bool>false</bool></property>',
              '     <widget class="QWidget" name="ScrollBox5_contents">',
              '      ' + prop("geometry", rect(0, 0, 1654, 2338))] + area_kids + \
             ['     </widget>', '    </widget>']
    w.members.append(("QScrollArea", "ScrollBox5"))
    left = fixed("sPanel11", "QFrame", 4, width=210, kids=False)
    right = fixed("sPanel14", "QFrame", 4, width=327, kids=False,
                  layout_xml=['     <layout class="QVBoxLayout" name="sPanel14_layout">'] +
                  [f'      <property name="{sd}Margin"><number>0</number></property>'
                   for sd in ("left", "top", "right", "bottom")] + ['     </layout>'])
    middle = hbox("WorkArea_layout", [left, ["    " + l for l in scroll], right], 3)

    col = ['  <widget class="QWidget" name="centralwidget">',
           '   <layout class="QVBoxLayout" name="centralwidget_layout">',
           '    <property name="spacing"><number>0</number></property>'] + \
          [f'    <property name="{sd}Margin"><number>0</number></property>' for sd in ("left", "top", "right", "bottom")]
    for part in (fixed("sPanel2", "QFrame", 5, height=2), fixed("sPanel3", "QFrame", 5, height=5),
                 fixed("sPanel18", "QFrame", 5, height=30, kids=False,
                       layout_xml=hbox("sPanel18_layout", [sPanel21], 5))):
        col += ["    <item>"] + part + ["    </item>"]
    col += ["    <item>"] + middle + ["    </item>"]
    col += ["    <item>"] + fixed("sPanel5", "QFrame", 5, height=27, kids=False,
                                  layout_xml=hbox("sPanel5_layout", [status], 5)) + ["    </item>"]
    col += ['   </layout>', '  </widget>']
    body = [' <widget class="QMainWindow" name="TForm1">',
            '  ' + prop("geometry", rect(0, 0, 1600, 900)),
            '  ' + prop("windowTitle", s("Couturaline 2024 v2.2"))] + col + [' </widget>']
    write(os.path.join(FORMS, "TForm1.ui"), w.document("Form_TForm1", body))
    ALL_GLYPHS.update(w.used_glyphs)
    FORM_INFO.insert(0, ("TForm1", "Form_TForm1", "TForm1", "QMainWindow", None, w.members, "main"))


# ---------------------------------------------------------------- menus
TOP_EN = {"Rappel1": "MenuItem1", "Actions1": "MainMenu2_Actions", "Couleurs1": "MainMenu2_Colors",
          "Crayons1": "MainMenu2_Pensils", "Brosses1": "MainMenu2_Brush", "E1": "E3", "I1": "I3",
          "Banques1": "MainMenu2_Banks", "Outils1": "MainMenu2_Tools", "Langue1": "MainMenu2_Country",
          "A1": "MainMenu2_Help", "ModeVision1": "MenuItem28", "Sauvegardeautomatique3": "S3"}
EXTRA_MENUS = {  # submenus and top menus that carry no name of their own in the program's notes
    "MainMenu2_Actions": ("MainMenu2", "Actions"), "MainMenu2_Colors": ("MainMenu2", "Colors"),
    "MainMenu2_Pensils": ("MainMenu2", "Pensils"), "MainMenu2_Brush": ("MainMenu2", "Brush"),
    "MainMenu2_Banks": ("MainMenu2", "Banks"), "MainMenu2_Tools": ("MainMenu2", "Tools"),
    "MainMenu2_Country": ("MainMenu2", "Country"), "MainMenu2_Help": ("MainMenu2", "Help"),
    "DiamtreduCrayon1": ("Crayons1", "Diamètre du Crayon"),
    "Brossetype1": ("Brosses1", "Brosse type  1"), "Brossetype2": ("Brosses1", "Brosse type 2"),
    "MainMenu2_Brushtype1": ("MainMenu2_Brush", "Brush type 1"),
    "MainMenu2_Brushtype2": ("MainMenu2_Brush", "Brush type 2"),
    "MainMenu2_Diameter": ("MainMenu2_Pensils", "Diameter"),
}
TOP_ORDER = {
    "MainMenu1": ["Rappel1", "Actions1", "Couleurs1", "Crayons1", "Brosses1", "E1", "I1", "Banques1",
                  "Outils1", "ModeVision1", "Langue1", "A1", "Rappel2", "Sauvegardeautomatique3"],
    "MainMenu2": ["MenuItem1", "MainMenu2_Actions", "MainMenu2_Colors", "MainMenu2_Pensils",
                  "MainMenu2_Brush", "E3", "I3", "MainMenu2_Banks", "MainMenu2_Tools", "MenuItem28",
                  "MainMenu2_Country", "MainMenu2_Help", "S3"],
    "PopupMenu7": ["Impression2", "DfinitionduneZonepourModifs1", "DiamtreduCrayon2", "Couleurs3",
                   "Fichiers2", "LesBanques1", "LesOutils1", "LesTransferts1", "C2", "CopierCtrlC1",
                   "C3", "DernierProjetutilis1", "DernierScanningffectu1", "Dernieroutilutilis3",
                   "DernierMannequinutilis3", "DernireTacheffectue2", "DernireTacheffectue3"],
}
MENU_PLACE = {
    "Accspaletterapide1": "Couleurs3", "AffichageduNom1": "Rappel1",
    "DemandedinfromationEmail1": "A1", "Dmovido1": "A1", "DernierMannequinutilis2": "Rappel1",
    "Extractiondunecouleur2": "Couleurs3", "Impression1": "Rappel1",
    "Nettoyagedefichierbak1": "Fichiers2", "RappeldufichierBak2": "Fichiers2",
    "patternmaker2018": "Outils1", "Tosuppress1": "PopupMenuAccessoires",
    "Supprimerlacollection1": "PopupMenu2",
}
for i in range(1, 8):
    MENU_PLACE[f"Diamtre{i}mm1"] = "DiamtreduCrayon1"
    MENU_PLACE[f"Diamtre{i}mm3"] = "DiamtreduCrayon2"
for n in ("Aero131", "Aero121", "Aero31", "Aero41", "Aero51", "Aero61", "Aero71", "Aero81"):
    MENU_PLACE[n] = "Brossetype1"
for n in ("Aero201", "Aero221", "Aero231"):
    MENU_PLACE[n] = "Brossetype2"
for i in list(range(255, 263)):
    MENU_PLACE[f"MenuItem{i}"] = "MainMenu2_Brushtype1"
for i in (264, 265, 266):
    MENU_PLACE[f"MenuItem{i}"] = "MainMenu2_Brushtype2"
for i in range(228, 235):
    MENU_PLACE[f"MenuItem{i}"] = "MainMenu2_Diameter"

MAIN1_WORDS = [
    (("nouveau", "sauver", "sortiede", "sauvegarde", "dernier", "fichiersbak", "fichierbak",
      "impression", "imprimante", "proportion", "a3100", "avec", "projetsavec", "modificationdun"), "Rappel1"),
    (("e2", "s1"), "E1"), (("i2", "o1"), "I1"),
    (("assombrir", "attnuation", "dcoloration", "eclairssir", "extractiondune", "gommagedune",
      "variationlocale", "nuancier", "palette"), "Couleurs1"),
    (("accsbanque", "fentrecinq", "fentredes", "crationde", "cationde", "c1", "archive"), "Banques1"),
    (("accslaide", "apropos", "emailcouturaline"), "A1"),
    (("a2", "configuration", "infossyst", "dernierscaning", "validerdessin"), "Outils1"),
]


def menu_parent(n):
    r = C.get(n)
    if n in MENU_PLACE:
        return MENU_PLACE[n]
    p = r["parent"]
    if p and " > ?" not in p:
        return p
    root = p.replace(" > ?", "")
    if root == "MainMenu1":
        low = n.lower()
        for words, menu in MAIN1_WORDS:
            if any(low.startswith(w) if len(w) <= 3 else w in low for w in words):
                return menu
        return "Actions1"
    if root == "MainMenu2":
        # the English twin sits under the English counterpart of the French item's menu
        handlers = set(r["handlers"].split())
        for other, o in C.items():
            if o["kind"] != "menu item" or other == n or not handlers & set(o["handlers"].split()):
                continue
            if not o["parent"].startswith("MainMenu1") and o["parent"] not in C and other not in MENU_PLACE:
                continue
            if o["parent"].startswith(("MainMenu2", "PopupMenu", "MainMenu4")) or o["parent"] in ("MenuItem1", "MenuItem28", "S3"):
                continue
            top = french_top(other)
            if top in TOP_EN:
                return TOP_EN[top]
        low = n.lower()
        if "psd" in low or low == "save":
            return "I3" if ("import" in low or "ouvrir" in low) else "E3"
        if "mannequin" in low or "model" in low:
            return "MenuItem1"
        return "MainMenu2_Tools" if ("creating" in low or "download" in low) else "MainMenu2_Actions"
    if root == "PopupMenu7":
        low = n.lower()
        if "banque" in low:
            return "LesBanques1"
        if "cration" in low:
            return "LesOutils1"
        if "nuancier" in low or "palette" in low or "gommage" in low:
            return "Couleurs3"
        if "transfert" in low:
            return "LesTransferts1"
        return "Fichiers2"
    if root == "Brosses1":
        return "Brosses1"
    return root


def french_top(n, depth=0):
    if depth > 6 or n not in C:
        return None
    p = menu_parent(n) if depth == 0 or n in C else None
    if p == "MainMenu1":
        return n
    if p in EXTRA_MENUS:
        return EXTRA_MENUS[p][0]
    return french_top(p, depth + 1) if p else None


MENU_ITEMS = [n for n in ORDER if C[n]["kind"] == "menu item"]
if "Supprimerlacollection1" not in C:
    C["Supprimerlacollection1"] = {"name": "Supprimerlacollection1", "kind": "menu item", "parent": "PopupMenu2",
                                   "caption": "Supprimer la collection", "hint": "",
                                   "handlers": "Supprimerlacollection1Click"}
    MENU_ITEMS.append("Supprimerlacollection1")
MPARENT = {n: menu_parent(n) for n in MENU_ITEMS}
for n, (p, _) in EXTRA_MENUS.items():
    MPARENT[n] = p
MKIDS = {}
for n in sorted(MPARENT, key=natkey):
    MKIDS.setdefault(MPARENT[n], []).append(n)
for root, order in TOP_ORDER.items():
    kids = MKIDS.get(root, [])
    MKIDS[root] = [k for k in order if k in kids] + [k for k in kids if k not in order]


def humanise(name):
    base = re.sub(r"\d+$", "", name)
    words = re.sub(r"(?<=[a-z])(?=[A-Z])", " ", base)
    return words[:1].upper() + words[1:]


def menu_caption(n):
    if n in EXTRA_MENUS:
        return EXTRA_MENUS[n][1]
    r = C[n]
    if r["caption"].strip():
        return r["caption"]
    handlers = set(r["handlers"].split())
    if handlers:
        for other, o in C.items():
            if o["kind"] == "menu item" and other != n and o["caption"].strip() and handlers & set(o["handlers"].split()):
                return o["caption"]
    m = re.match(r"Diamtre(\d)mm", n)
    if m:
        return f"Diamètre {m.group(1)}mm"
    return humanise(n)


def menu_root_of(n):
    seen = 0
    while n in MPARENT and seen < 10:
        n = MPARENT[n]
        seen += 1
    return n


def menu_form(root):
    cls = "QMenuBar" if root.startswith("MainMenu") else "QMenu"
    members = []
    actions = []

    def emit(n, ind):
        pad = " " * ind
        out = []
        kids = MKIDS.get(n, [])
        if kids:
            out.append(f'{pad}<widget class="QMenu" name="{n}_menu">')
            out.append(f'{pad} ' + prop("title", s(menu_caption(n))))
            for k in kids:
                out += emit(k, ind + 1)
            for k in kids:
                out.append(f'{pad} <addaction name="{k + "_menu" if MKIDS.get(k) else k}"/>')
            out.append(f"{pad}</widget>")
            members.append(("submenu", n))
        else:
            actions.append(n)
            members.append(("QAction", n))
        return out

    body = [f' <widget class="{cls}" name="{root}">']
    if cls == "QMenuBar":
        body.append("  " + prop("nativeMenuBar", "<bool>false</bool>"))
    elif root in C:
        pass
    for k in MKIDS.get(root, []):
        body += emit(k, 2)
    for a in actions:
        body.append(f'  <action name="{a}">')
        body.append("   " + prop("text", s(menu_caption(a))))
        if C.get(a, {}).get("hint"):
            body.append("   " + prop("statusTip", s(C[a]["hint"])))
        body.append("  </action>")
    for k in MKIDS.get(root, []):
        body.append(f'  <addaction name="{k + "_menu" if MKIDS.get(k) else k}"/>')
    body.append(" </widget>")
    w = UiWriter()
    write(os.path.join(FORMS, root + ".ui"), w.document("Form_" + root, body))
    FORM_INFO.append((root, "Form_" + root, root, cls, None, members, "menu"))


# ---------------------------------------------------------------- C++ output

def cpp_outputs():
    decl = {}
    for stem, ui, root, rcls, parent, members, kind in FORM_INFO:
        if kind != "main":
            decl.setdefault(rcls, []).append(root)
        for c, n in members:
            decl.setdefault("QAction" if c == "submenu" else c, []).append(n)
    lines = ["// Generated by tools/forms/gen_forms.py: every control of the main window,",
             "// one member per control, named as the control. Do not edit by hand.",
             ""]
    for c in sorted(decl):
        for n in sorted(set(decl[c]), key=natkey):
            lines.append(f"{c}* {n} = nullptr;")
    lines.append("QList<QMenu*> SubMenus; // submenu widgets of the menu trees")
    write(os.path.join(ROOT, "shell", "TForm1_controls.inc"), "\n".join(lines) + "\n")

    inc = ["// Generated by tools/forms/gen_forms.py from shell/forms/*.ui. Do not edit by hand.",
           "// Runs the designer forms of the main window and keeps every control as a member.",
           '#include "shell/TForm1.h"', ""]
    for stem, *_ in FORM_INFO:
        inc.append(f'#include "ui_{stem}.h"')
    inc += ["", "#include <QMenu>", "#include <QMenuBar>", "#include <QScrollArea>", "",
            "void TForm1::setupForms()", "{"]

    def holder(p):
        if p == "TForm1":
            return "centralWidget()"
        if p == "ScrollBox5":
            return "ScrollBox5->widget()"
        if p == "sPanel14":
            return "sPanel14"
        if p in C and C[p]["kind"] == "scroll box":
            return f"{p}->widget()"
        return p

    for stem, ui, root, rcls, parent, members, kind in FORM_INFO:
        inc.append("    {")
        inc.append(f"        Ui::{ui} ui;")
        if kind == "main":
            inc.append("        ui.setupUi(this);")
        elif kind == "menu":
            owner = "this"
            inc.append(f"        {root} = new {rcls}({owner});")
            inc.append(f"        ui.setupUi({root});")
        else:
            inc.append(f"        {root} = new {rcls}({holder(parent)});")
            inc.append(f"        ui.setupUi({root});")
            x, y, w, h = ROOT_SIZE[root]
            if parent == "sPanel11":
                x, y = 0, 0
            if root == "Panel1":
                inc.append("        sPanel14->layout()->addWidget(Panel1);")
            else:
                inc.append(f"        {root}->setGeometry({x}, {y}, {w}, {h});")
            hidden = (parent in ("ScrollBox5", "TForm1") or (parent == "sPanel11" and root != VISIBLE_PANE)
                      or root in HIDDEN)
            if hidden:
                inc.append(f"        {root}->hide();")
        for c, n in members:
            if c == "submenu":
                inc.append(f"        {n} = ui.{n}_menu->menuAction();")
                inc.append(f'        {n}->setObjectName(QStringLiteral("{n}"));')
                inc.append(f"        SubMenus.append(ui.{n}_menu);")
            else:
                inc.append(f"        {n} = ui.{n};")
        inc.append("    }")
    inc.append("}")
    write(os.path.join(ROOT, "shell", "TForm1_forms.cpp"), "\n".join(inc) + "\n")


def glyph_outputs():
    os.makedirs(GLYPHS, exist_ok=True)
    names = sorted(ALL_GLYPHS)
    for g in names:
        svg = G.glyph_svg(g)
        png = os.path.join(GLYPHS, g + ".png")
        src = os.path.join(ROOT, "tools", "forms", "glyph_svg", g + ".svg")
        os.makedirs(os.path.dirname(src), exist_ok=True)
        old = open(src, encoding="utf-8").read() if os.path.exists(src) else None
        if old != svg or not os.path.exists(png):
            with open(src, "w", encoding="utf-8") as f:
                f.write(svg)
            subprocess.run(["convert", "-background", "none", src, "-strip", "PNG32:" + png], check=True)
    qrc = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/glyphs">']
    qrc += [f'    <file alias="{g}.png">glyphs/{g}.png</file>' for g in names]
    qrc += ["</qresource>", "</RCC>"]
    write(os.path.join(ROOT, "resources", "app", "glyphs.qrc"), "\n".join(qrc) + "\n")


def fixture_output():
    lines = ["name\tkind\tparent"]
    for n in ORDER:
        lines.append(f"{n}\t{C[n]['kind']}\t{C[n]['parent']}")
    write(os.path.join(ROOT, "tests", "fixtures", "tform1_controls.tsv"), "\n".join(lines) + "\n")


def main():
    main_form()
    for r in ROOTS:
        pane_form(r)
    for m in MENU_ROOTS:
        menu_form(m)
    cpp_outputs()
    glyph_outputs()
    fixture_output()
    # Report controls that ended up outside their pane's area.
    for n, (x, y, w, h) in GEO.items():
        if x < 0 or y < 0:
            print("negative position:", n, file=sys.stderr)


if __name__ == "__main__":
    main()
