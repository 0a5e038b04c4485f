#!/usr/bin/env python3
"""Generates the designer forms of the main window TForm1.

Inputs, beside this script:
  tform1_controls.tsv   every control of the main window: name, kind, parent
                        pane or menu (as the descriptions state it), French
                        design caption and hint, handlers; then where the
                        generator puts it when the descriptions leave it open
                        (`place`), its order among its siblings (`position`),
                        the picture of a captionless button (`glyph`) and the
                        event of handlers whose names tell none (`event`)
  layout.json           regions, fixed geometry, hidden and editable controls,
                        the keys of the shortcut poller
  glyphs.py             the pictures, drawn as SVG
  text_metrics.py       widths of texts in the interface font
  translations/texts_*.cpp  the captions of the five interface languages, so
                        that every label is wide enough for each of them
Outputs (committed, so that the build never runs this script; CI runs it and
fails on any difference):
  shell/generated/, which holds nothing else:
    forms/*.ui                     one form per pane, panel, menu bar, pop-up
    TForm1_controls.inc            member declarations of every control
    TForm1_forms.cpp               TForm1::setupForms(): runs every form;
                                   TForm1::formOfName(): the form of each
                                   object the forms name
    TForm1_wiring.cpp              TForm1::connectForm(): every connection
                                   the table names; TForm1::keyCommands()
  resources/app/glyphs/*.png       button glyphs (rendered with ImageMagick)
  resources/app/glyphs.qrc
  tests/fixtures/tform1_controls.tsv  name, kind, parent for the form test

The output depends on the inputs only (names are ordered totally, pictures
carry no time stamps). Run from anywhere: python3 tools/forms/gen_forms.py
(--table PATH reads another control table, --check checks its wiring and
writes nothing). It stops, naming the row, on a handler that TForm1 does not
declare or that nothing connects.
"""

import csv
import json
import os
import re
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(__file__))
import glyphs as G  # noqa: E402
import text_metrics as TM  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))


def options():
    """--table PATH reads another control table (a test's copy); --check
    checks the table's wiring against TForm1 and writes nothing."""
    table = os.path.join(HERE, "tform1_controls.tsv")
    check = False
    args = sys.argv[1:]
    while args:
        a = args.pop(0)
        if a == "--table" and args:
            table = os.path.abspath(args.pop(0))
        elif a == "--check":
            check = True
        else:
            sys.exit(f"usage: gen_forms.py [--table control-table.tsv] [--check] (not {a!r})")
    return table, check


TABLE, CHECK_ONLY = options() if __name__ == "__main__" else (os.path.join(HERE, "tform1_controls.tsv"), False)
GENERATED = os.path.join(ROOT, "shell", "generated")
FORMS = os.path.join(GENERATED, "forms")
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
    "TSpeedButton": ("QAbstractButton", "platform/tspeedbutton.h"),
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
    with open(TABLE, encoding="utf-8") as f:
        for line, r in enumerate(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE), start=2):
            r["line"] = line
            r["event"] = r.get("event") or ""
            r["caption"] = unescape(r["caption"])
            r["hint"] = unescape(r["hint"])
            r["position"] = int(r["position"]) if r["position"] else None
            if r["name"] in rows:
                sys.exit(f"tform1_controls.tsv: {r['name']} appears twice")
            rows[r["name"]] = r
            order.append(r["name"])
    return rows, order


C, ORDER = load_controls()


def load_language_captions():
    """Name -> the captions the language tables give the control."""
    literals = r'"(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*'
    entry = re.compile(r'\{"(\w+)",\s*Caption,\s*(' + literals + r')\}')
    escapes = {"n": "\n", "r": "", "t": " ", '"': '"', "\\": "\\"}
    out = {}
    folder = os.path.join(ROOT, "translations")
    for f in sorted(os.listdir(folder)):
        if f.startswith("texts_") and f.endswith(".cpp"):
            with open(os.path.join(folder, f), encoding="utf-8") as src:
                for m in entry.finditer(src.read()):
                    text = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2)))
                    text = re.sub(r"\\u([0-9a-fA-F]{4})", lambda e: chr(int(e.group(1), 16)), text)
                    text = re.sub(r"\\(.)", lambda e: escapes.get(e.group(1), e.group(1)), text)
                    out.setdefault(m.group(1), []).append(text)
    return out


LANGUAGE_CAPTIONS = load_language_captions()
with open(os.path.join(HERE, "layout.json"), encoding="utf-8") as f:
    LAYOUT = json.load(f)


def natkey(name):
    """Natural order of control names; the name itself breaks ties, so that
    SpeedButton57 and SpeedButton057 always come out in the same order."""
    return ([int(t) if t.isdigit() else t.lower() for t in re.split(r"(\d+)", name)], name)


def child_key(name):
    """Order of the children of one pane or menu: the table's position first
    (rows without one follow), then the natural order of the names."""
    p = C[name]["position"] if name in C else None
    return (p is None, p or 0, natkey(name))


# ---------------------------------------------------------------- placement
# Every control sits in its `place` when the table gives one (where the
# descriptions leave the pane or submenu open), otherwise in its `parent`.

MENU_ROOTS = LAYOUT["menu_roots"]


def placed_in(name):
    r = C[name]
    return r["place"] or r["parent"]


WIDGETS = [n for n in ORDER if C[n]["kind"] not in NON_VISUAL]
PARENT = {}
for n in WIDGETS:
    PARENT[n] = placed_in(n)
    if not PARENT[n]:
        sys.exit(f"tform1_controls.tsv: {n} has neither a parent nor a place")
KIDS = {}
for n in sorted(WIDGETS, key=child_key):
    KIDS.setdefault(PARENT[n], []).append(n)

# Regions of the main window built by the main form itself.
REGIONS = LAYOUT["regions"]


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
GEOM = {k: tuple(v) for k, v in LAYOUT["geometry"].items()}
# Fixed geometry of controls placed on the drawing area.
ABS = {k: tuple(v) for k, v in LAYOUT["fixed"].items()}
# Floating panels and controls that start hidden.
HIDDEN = set(LAYOUT["hidden"])
# Drop-down lists with an edit field whose text the program sets.
EDITABLE = set(LAYOUT["editable"])
VISIBLE_PANE = LAYOUT["visible_pane"]
# Pictures shown on white while the program has put nothing into them.
WHITE_IMAGES = set(LAYOUT["white_images"])
# Numbers that stand before the text or sign that follows them.
RIGHT_ALIGNED = set(LAYOUT["right_aligned"])


def ordered(pane):
    """True when the table orders the children of this pane explicitly."""
    return any(C[k]["position"] is not None for k in KIDS.get(pane, []))


# ---------------------------------------------------------------- glyphs

def glyph_for(name):
    g = C[name]["glyph"]
    if not g:
        sys.exit(f"tform1_controls.tsv: the captionless button {name} has no glyph")
    return g


# ---------------------------------------------------------------- sizes

def text_width(text, per=6.3):
    lines = text.split("\n") or [""]
    return int(max(len(line) for line in lines) * per) + 6


def is_glyph_button(n):
    return C[n]["kind"] == "speed button" and not C[n]["caption"].strip()


RUNTIME_LABEL_WIDTH = 160
# Room of the box of a check box or radio button beside its caption.
CHECK_INDICATOR = 24
# Labels whose longest caption is wider than their pane wrap, and so do
# the labels the layout names, whose texts the program sets.
WRAPPED = set(LAYOUT["wrapped"])


def leaf_size(n, inner_w):
    k = C[n]["kind"]
    cap = C[n]["caption"]
    full = max(40, inner_w)
    # Captions of every interface language.
    texts = [t for t in [cap] + LANGUAGE_CAPTIONS.get(n, []) if t.strip()]
    need = max((TM.text_width(t) for t in texts), default=0)
    if k == "speed button":
        if not texts:
            return (28, 28) if PARENT[n] in ("sPanel20", "sPanel39", "sPanel27", "sPanel13", "sPanel19") else (30, 30)
        return (min(full, max(44, need + 12)), 24)
    if k in ("label", "web label"):
        # Wide enough for its caption in every interface language; a caption
        # wider than the pane wraps at word boundaries.
        # A label without a design caption shows what the program writes
        # into it (counters, names): room for a line of text.
        least = 24 if cap.strip() else RUNTIME_LABEL_WIDTH
        w = min(full, max(least, need))
        if w < need:
            WRAPPED.add(n)
        lines = max((TM.wrapped_lines(t, w) for t in texts), default=1)
        return (w, TM.LINE_HEIGHT * lines + 1)
    if k in ("check box", "radio button"):
        # The box and its caption in the widest of the languages.
        return (min(full, need + CHECK_INDICATOR), 20)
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
    fly = [c for c in flow if c in GEOM and GEOM[c][0] is not None]
    flow = [c for c in flow if c not in fly]
    for c in fly:
        place_fixed(c, width)
    if ordered(n):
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
        for c in kids:
            if C[c]["position"] is None:
                continue
            # Compact, so that the group centred in the top bar leaves the
            # whole workspace bar free on the default window.
            cw, ch = leaf_size(c, 200)
            if is_glyph_button(c):
                cw, ch = 24, 24
            if C[c]["kind"] == "track bar":
                cw, ch = 60, 26
            if c in GEOM and GEOM[c][2]:
                cw = GEOM[c][2]
            if c == "sTrackBar1":
                cw = 60
            GEO[c] = [x, (30 - ch) // 2, cw, ch]
            x += cw + LAYOUT["top_bar_gap_after"].get(c, 1)
    else:
        x = 3
        for c in kids:
            cw, ch = leaf_size(c, 200)
            GEO[c] = [x, (30 - ch) // 2, cw, ch]
            if c not in HIDDEN:  # a hidden button leaves no gap in its bar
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
                # The icon itself is set by setupForms (a lazy icon made
                # directly, without Qt's search of its icon plugins).
                GLYPH_ICONS[n] = g
                bw, bh = (GEO.get(n) or [0, 0, 30, 30])[2:4]
                sz = 8 if bw <= 12 else (22 if bw <= 28 else max(24, min(bw, bh) - 12))
                ps.append(prop("iconSize", f"<size><width>{sz}</width><height>{sz}</height></size>"))
        elif k in ("label",):
            if cap:
                ps.append(prop("text", s(cap)))
            if n in WRAPPED:
                ps.append(prop("wordWrap", "<bool>true</bool>"))
            if n in RIGHT_ALIGNED:
                ps.append(prop("alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>"))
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
        elif k == "page control":
            # Tab captions (counters and names) are never cut short: the bar
            # scrolls when the tabs are wider than the page control.
            ps.append(prop("elideMode", "<enum>Qt::ElideNone</enum>"))
            ps.append(prop("usesScrollButtons", "<bool>true</bool>"))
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
        if k == "image" and n in WHITE_IMAGES:
            # Swatches that the program fills: white until then, so that the
            # empty ones show where they are.
            ps.append(prop("autoFillBackground", "<bool>true</bool>"))
            white = ('<colorrole role="Window"><brush brushstyle="SolidPattern"><color alpha="255">'
                     "<red>255</red><green>255</green><blue>255</blue></color></brush></colorrole>")
            ps.append(prop("palette", f"<palette><active>{white}</active><inactive>{white}</inactive>"
                                      f"<disabled>{white}</disabled></palette>"))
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
GLYPH_ICONS = {}  # glyph button -> its glyph's name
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

    def fixed(n, cls, ind, width=None, height=None, props=(), kids=True, layout_xml=None, least=None):
        pad = " " * ind
        o = [f'{pad}<widget class="{cls}" name="{n}">']
        if width is not None:
            o.append(pad + " " + prop("minimumSize", f"<size><width>{least or width}</width><height>0</height></size>"))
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
                # The gap over the left pane gives way on a narrow screen, so
                # that the whole top bar stays in the window.
                f'<property name="sizeType"><enum>QSizePolicy::Preferred</enum></property>'
                f'<property name="sizeHint" stdset="0"><size><width>{width}</width><height>0</height></size></property></spacer>']

    def sized(n, ind):
        x, y, wd, ht = ROOT_SIZE[n]
        return fixed(n, "QFrame", ind, width=wd)

    bar = [
        spacer("sPanel21_leftGap", 6, 210),
        # The zoom bar: 786 wide, narrower on a small screen down to the end of its buttons.
        fixed("sPanel20", "QFrame", 6, width=786,
              least=max(GEO[k][0] + GEO[k][2] for k in KIDS["sPanel20"] if k in GEO and k not in HIDDEN) + 4),
        spacer("sPanel21_gap1", 6),
        # sPanel13's own place, beside the other groups: FormResize centres it
        # in the bar where that leaves its neighbours free.
        sized("sPanel13", 6), sized("sPanel39", 6), sized("sPanel27", 6),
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
            GEO[kid] = list(ABS[kid]) if kid in ABS else [860, 20 + 20 * len(area_kids), *leaf_size(kid, 200)]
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
# Menu items sit in their `place` (the submenu chosen where the descriptions
# leave it open) or their `parent`, ordered by `position`; the hundreds of the
# position are the item's family, and a separator stands between families.

MENU_ITEMS = [n for n in ORDER if C[n]["kind"] == "menu item"]
MPARENT = {n: placed_in(n) for n in MENU_ITEMS}
for n, p in MPARENT.items():
    if not p or " > ?" in p:
        sys.exit(f"tform1_controls.tsv: menu item {n} has no menu to sit in")
MKIDS = {}
for n in sorted(MPARENT, key=child_key):
    MKIDS.setdefault(MPARENT[n], []).append(n)


def own_command(n):
    """The entry that runs the command of an item with a submenu, first in
    that submenu (Qt opens a submenu on a click and never runs its item's
    command); None for every other item."""
    return n + "Command" if MKIDS.get(n) and C[n]["handlers"].strip() else None


# Entry -> the item whose command it runs.
COMMAND_OF = {own_command(n): n for n in MENU_ITEMS if own_command(n)}


def menu_caption(n):
    return C[COMMAND_OF.get(n, n)]["caption"]


def menu_entries(kids):
    """The <addaction> lines of one menu: its items in order, a separator
    wherever the family (the hundreds of the position) changes."""
    out = []
    family = None
    for k in kids:
        p = C[k]["position"]
        f = None if p is None else p // 100
        if family is not None and f is not None and f != family:
            out.append('<addaction name="separator"/>')
        family = f if f is not None else family
        out.append(f'<addaction name="{k + "_menu" if MKIDS.get(k) else k}"/>')
    return out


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
            command = own_command(n)
            if command:
                out += [f'{pad} <addaction name="{command}"/>', f'{pad} <addaction name="separator"/>']
                actions.append(command)
                members.append(("QAction", command))
            out += [f"{pad} {a}" for a in menu_entries(kids)]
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
        hint = C[COMMAND_OF.get(a, a)]["hint"]
        if hint:
            body.append("   " + prop("statusTip", s(hint)))
        body.append("  </action>")
    body += [f"  {a}" for a in menu_entries(MKIDS.get(root, []))]
    body.append(" </widget>")
    w = UiWriter()
    write(os.path.join(FORMS, root + ".ui"), w.document("Form_" + root, body))
    FORM_INFO.append((root, "Form_" + root, root, cls, None, members, "menu"))


# ---------------------------------------------------------------- C++ output

def is_shown_form(root, kind, parent):
    """True for the forms the window shows at the start: its own, the
    visible pane of the left column, the project browser and the first
    language's menu bar. Every other form starts hidden."""
    if kind == "main":
        return True
    if kind == "menu":
        return root == "MainMenu1"
    return not pane_hidden(root, parent)


def pane_hidden(root, parent):
    return (parent in ("ScrollBox5", "TForm1") or (parent == "sPanel11" and root != VISIBLE_PANE)
            or root in HIDDEN)


def form_id(root, kind):
    return "Window" if kind == "main" else root


def cpp_outputs():
    decl = {}
    form_of = {}
    for stem, ui, root, rcls, parent, members, kind in FORM_INFO:
        if kind != "main":
            decl.setdefault(rcls, []).append(root)
            form_of[root] = form_id(root, kind)
        for c, n in members:
            decl.setdefault("QAction" if c == "submenu" else c, []).append(n)
            form_of[n] = form_id(root, kind)
    ids = [form_id(root, kind) for stem, ui, root, rcls, parent, members, kind in FORM_INFO]
    index = {f: k for k, f in enumerate(ids)}
    lines = ["// Generated by tools/forms/gen_forms.py: every control of the main window,",
             "// one member per control, named as the control. Do not edit by hand.",
             "// A control's form is built the first time the control is used",
             "// (shell/form_control.h); the shown forms are built with the window.",
             "",
             "// The forms of the window, in the order the window makes them.",
             "enum class FormId : std::uint8_t {"]
    for f in ids:
        lines.append(f"    {f},")
    lines += ["};",
              f"static constexpr int FormCount = {len(ids)};",
              "// Where each control finds its form's builder.",
              "qz::FormOfControl formOf_[FormCount] = {"]
    lines += wrapped_row([f" {{this, {k}}}," for k in range(len(ids))], "   ")
    lines += ["};", ""]
    for c in sorted(decl):
        for n in sorted(set(decl[c]), key=natkey):
            lines.append(f"qz::FormControl<{c}> {n}{{&formOf_[{index[form_of[n]]}]}};")
    write(os.path.join(GENERATED, "TForm1_controls.inc"), "\n".join(lines) + "\n")

    inc = ["// Generated by tools/forms/gen_forms.py from shell/generated/forms/*.ui. Do not edit by hand.",
           "// Runs the designer forms of the main window and keeps every control as a member.",
           '#include "shell/TForm1.h"', '#include "platform/lazy_icons.h"', ""]
    for stem, *_ in FORM_INFO:
        inc.append(f'#include "ui_{stem}.h"')
    inc += ["", "#include <QMenu>", "#include <QMenuBar>", "#include <QScrollArea>", "", "#include <algorithm>", "#include <iterator>", "#include <optional>", "#include <string_view>", ""]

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

    shown = []
    roots = []  # (form id, lines making the root of a form shown later)
    setups = []
    for stem, ui, root, rcls, parent, members, kind in FORM_INFO:
        fid = form_id(root, kind)
        is_shown = is_shown_form(root, kind, parent)
        shown.append("true" if is_shown else "false")
        body = [f"        Ui::{ui} ui;"]
        if kind == "main":
            body.append("        ui.setupUi(this);")
        elif is_shown:
            # Made with its contents, in its place among its siblings.
            owner = "this" if kind == "menu" else holder(parent)
            body.append(f"        {root}.bind(new {rcls}({owner}));")
            body.append(f"        ui.setupUi({root});")
            if kind != "menu":
                x, y, w, h = ROOT_SIZE[root]
                if parent == "sPanel11":
                    x, y = 0, 0
                if root == "Panel1":
                    body.append("        sPanel14->layout()->addWidget(Panel1);")
                else:
                    body.append(f"        {root}->setGeometry({x}, {y}, {w}, {h});")
        else:
            # The root was made in its place when the window was built.
            make = [f"        auto* root = new {rcls}({'this' if kind == 'menu' else holder(parent)});",
                    f'        root->setObjectName(QStringLiteral("{root}"));']
            if kind != "menu":
                if root == "Panel1" or not pane_hidden(root, parent):
                    sys.exit(f"gen_forms.py: the hidden form {root} would need a placement of its own")
                x, y, w, h = ROOT_SIZE[root]
                if parent == "sPanel11":
                    x, y = 0, 0
                make.append(f"        root->setGeometry({x}, {y}, {w}, {h});")
                make.append("        root->hide();")
            make.append("        return root;")
            roots.append((fid, make))
            body.append(f"        auto* root = static_cast<{rcls}*>(formRoots_[int(FormId::{fid})]);")
            body.append("        ui.setupUi(root);")
            body.append(f"        {root}.bind(root);")
        for c, n in members:
            if c == "submenu":
                body.append(f"        {n}.bind(ui.{n}_menu->menuAction());")
                body.append(f'        {n}->setObjectName(QStringLiteral("{n}"));')
            else:
                body.append(f"        {n}.bind(ui.{n});")
                if n in GLYPH_ICONS:
                    body.append(f'        {n}->setIcon(platform::lazyIcon(QStringLiteral(":/glyphs/{GLYPH_ICONS[n]}.png")));')
        setups.append((fid, body))

    inc += ["// Each form's name, and whether the window shows it at the start.",
            "const TForm1::FormInfo TForm1::Forms[FormCount] = {"]
    for f, v in zip(ids, shown):
        inc.append(f'    {{"{f}", {v}}},')
    inc += ["};", "",
            "QWidget* TForm1::makeFormRoot(FormId form)",
            "{",
            "    switch (form) {"]
    for fid, make in roots:
        inc.append(f"    case FormId::{fid}: {{")
        inc += make
        inc.append("    }")
    inc += ["    default:", "        return nullptr;", "    }", "}", "",
            "void TForm1::setupForm(FormId form)", "{", "    switch (form) {"]
    for fid, body in setups:
        inc.append(f"    case FormId::{fid}: {{")
        inc += body
        inc.append("        break;")
        inc.append("    }")
    inc += ["    }", "}", "",
            "QString TForm1::designGlyphName(const QObject* control)",
            "{",
            "    // Each glyph button's picture as designed, by the button's name, in",
            "    // byte order of the names.",
            "    struct Glyph {",
            "        const char* control;",
            "        const char* glyph;",
            "    };",
            "    static constexpr Glyph glyphs[] = {"]
    for n in sorted(GLYPH_ICONS, key=lambda k: k.encode()):
        inc.append(f'        {{"{n}", "{GLYPH_ICONS[n]}"}},')
    inc += ["    };",
            "    if (!control)",
            "        return {};",
            "    const QByteArray name = control->objectName().toUtf8();",
            "    const auto found = std::lower_bound(std::begin(glyphs), std::end(glyphs), name,",
            "                                        [](const Glyph& g, const QByteArray& n) { return n.compare(g.control) > 0; });",
            "    if (found == std::end(glyphs) || name != found->control)",
            "        return {};",
            "    return QString::fromLatin1(found->glyph);",
            "}"]
    inc += [""] + form_of_name_output()
    write(os.path.join(GENERATED, "TForm1_forms.cpp"), "\n".join(inc) + "\n")
    return form_of, index


def form_names(stem):
    """Every object name the .ui file of the form `stem` gives (widgets,
    menus, actions and layouts)."""
    tree = ET.parse(os.path.join(FORMS, stem + ".ui"))
    return [e.get("name") for e in tree.iter() if e.tag in ("widget", "layout", "action") and e.get("name")]


def form_of_name_output():
    """TForm1::formOfName: the form of every object a form names, found
    without building any form. One string of names, a table of offsets
    sorted by the names' bytes and an open-addressed table of their hashes,
    so that a look-up reads a slot or two and loading the program relocates
    nothing in it."""
    owner = {}
    for stem, ui, root, rcls, parent, members, kind in FORM_INFO:
        # The members too: a submenu's item takes its name from the window
        # when the form is built.
        for n in form_names(stem) + [n for c, n in members]:
            if n in owner and owner[n] != form_id(root, kind):
                sys.exit(f"gen_forms.py: {n} is named in two forms ({owner[n]}, {form_id(root, kind)})")
            owner[n] = form_id(root, kind)
    names = sorted(owner, key=lambda n: n.encode())
    offsets = []
    blob = []
    at = 0
    for n in names:
        # An identifier: no name can run into the zero before it as an
        # octal escape.
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", n):
            sys.exit(f"gen_forms.py: the object name {n!r} is not an identifier")
        offsets.append(at)
        blob.append(n)
        at += len(n) + 1
    if at >= 1 << 16 or max(len(n) for n in names) >= 1 << 8:
        sys.exit("gen_forms.py: the names of the forms outgrow their offsets or lengths")
    out = ["std::optional<TForm1::FormId> TForm1::formOfName(std::string_view name)",
           "{",
           "    // Every object the forms name, in byte order of the names, each",
           "    // ended by a zero.",
           "    static constexpr char names[] ="]
    row = '        "'
    for n in blob:
        piece = n + "\\0"
        if len(row) + len(piece) > 108:
            out.append(row + '"')
            row = '        "'
        row += piece
    out.append(row + '";')
    out += ["    struct Named {",
            "        std::uint16_t name;   // offset in names",
            "        std::uint8_t length;",
            "        FormId form;",
            "        std::string_view text() const { return {names + name, length}; }",
            "    };",
            "    static constexpr Named named[] = {"]
    out += wrapped_row([f" {{{off}, {len(n)}, FormId::{owner[n]}}}," for n, off in zip(names, offsets)],
                       "       ")
    out += ["    };"]
    # Each name's entry (plus one; zero is an empty slot) at the slot of its
    # hash, or the next free one after it; at most half the slots are used.
    size = 1
    while size < 2 * len(names):
        size *= 2
    if len(names) >= 1 << 16:
        sys.exit("gen_forms.py: the names of the forms outgrow their hash slots")
    slots = [0] * size
    for k, n in enumerate(names):
        at = fnv1a(n) & (size - 1)
        while slots[at]:
            at = (at + 1) & (size - 1)
        slots[at] = k + 1
    out += ["    // Each name's entry plus one (zero: no name) at the slot of its hash,",
            "    // or at the next free slot after it.",
            f"    static constexpr std::uint16_t bySlot[{size}] = {{"]
    out += wrapped_row([f" {v}," for v in slots], "       ")
    out += ["    };",
            "    std::uint32_t hash = 2166136261u;",
            "    for (const char c : name)",
            "        hash = (hash ^ std::uint8_t(c)) * 16777619u;",
            f"    for (std::uint32_t at = hash & {size - 1}u; bySlot[at] != 0; at = (at + 1) & {size - 1}u)",
            "        if (named[bySlot[at] - 1].text() == name)",
            "            return named[bySlot[at] - 1].form;",
            "    return std::nullopt;",
            "}"]
    return out


def wrapped_row(pieces, indent):
    """The pieces of an initialiser laid out on lines of at most 110
    characters, each line opening with `indent`."""
    lines = []
    row = indent
    for piece in pieces:
        if len(row) + len(piece) > 110:
            lines.append(row)
            row = indent
        row += piece
    return lines + [row]


def fnv1a(name):
    """The 32-bit FNV-1a hash of a name's bytes, as formOfName computes it."""
    h = 2166136261
    for b in name.encode():
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


# ---------------------------------------------------------------- wiring
# The table names the handler of a control's event by the handler's name:
# its ending says which event (SpeedButton25's "SpeedButton24Click" is the
# button's click). Where the name tells no event, or another control's (a
# button that runs a page control's change), the row's `event` column gives
# the event of every handler of the row. A binding is connected when the
# control's kind has a signal for the event and the handler takes nothing or
# what the signal passes. Every other handler the table names is one the
# window connects by hand (BY_HAND, each with why) or one that a shared
# function of the window runs (SHARED); a handler that TForm1 does not
# declare, or that nothing connects, stops the generation.

SIGNALS = {  # (kind, event) -> (class of the control, signal)
    ("speed button", "Click"): ("TSpeedButton", "OnClick"),
    ("speed button", "MouseDown"): ("QAbstractButton", "pressed"),
    ("other: button", "Click"): ("QPushButton", "clicked"),
    ("menu item", "Click"): ("QAction", "triggered"),
    ("timer", "Timer"): ("QTimer", "timeout"),
    ("check box", "Click"): ("QCheckBox", "toggled"),
    ("radio button", "Click"): ("QRadioButton", "clicked"),
    ("list box", "Click"): ("QListWidget", "clicked"),
    ("list box", "DblClick"): ("QListWidget", "itemDoubleClicked"),
    ("check list box", "Click"): ("QListWidget", "itemClicked"),
    ("check list box", "ClickCheck"): ("QListWidget", "itemChanged"),
    ("combo box", "Change"): ("QComboBox", "currentIndexChanged"),
    ("combo box", "Click"): ("QComboBox", "activated"),
    ("other: colour box", "Click"): ("QComboBox", "activated"),
    ("decimal spin edit", "Change"): ("TDecimalSpinEdit", "OnChange"),
    ("spin edit", "Change"): ("TCSpinEdit", "OnChange"),
    ("track bar", "Change"): ("TTrackBar", "OnChange"),
    ("scroll bar", "Change"): ("QScrollBar", "valueChanged"),
    ("up-down", "Click"): ("TUpDown", "OnClick"),
    ("colour grid", "Change"): ("TCColorGrid", "OnChange"),
    # Every change of an edit's text, typed or set by the program.
    ("edit", "Change"): ("QLineEdit", "textChanged"),
    ("page control", "Change"): ("QTabWidget", "currentChanged"),
    ("image", "Click"): ("TImage", "Click"),
    ("image", "MouseDown"): ("TImage", "MouseDown"),
    ("image", "MouseMove"): ("TImage", "MouseMove"),
    ("image", "MouseUp"): ("TImage", "MouseUp"),
}
# What a signal passes, for the handlers that take it (the others take nothing).
SIGNAL_PARAMETERS = {
    ("TImage", "MouseDown"): ["Qt::MouseButton", "Qt::KeyboardModifiers", "int", "int"],
    ("TImage", "MouseMove"): ["Qt::KeyboardModifiers", "int", "int"],
    ("TImage", "MouseUp"): ["Qt::MouseButton", "Qt::KeyboardModifiers", "int", "int"],
}
# Controls whose event is another signal than their kind's. The saved-trace
# list applies the trace the user picks, also when it is the item already
# shown, and never when code selects an item or empties the list.
SIGNAL_OF_CONTROL = {  # (control, event) -> (class of the control, signal)
    ("ComboBox10", "Change"): ("QComboBox", "activated"),
}
EVENTS = ("DblClick", "ClickCheck", "Click", "Change", "Timer", "MouseDown", "MouseMove", "MouseUp",
          "MouseWheel", "Resize", "KeyDown", "KeyUp", "KeyPress", "Enter", "Exit", "Changing", "Scroll",
          "DragOver", "DragDrop", "StartDrag")

# Handlers the window connects by hand, with why ("Control.Handler" for one
# row only). Every connection it makes runs after the table's connections of
# the same form.
BY_HAND = {
    "the drawing's mouse events: the page passes the control pressed and the pen's state (canvas/engine.cpp)":
        ["Image1MouseDown", "Image1MouseMove", "Image1MouseUp"],
    "mouse events of panels and pages, which have no signal: a forwarder or an event filter reports them":
        ["TabSheet2MouseDown", "TabSheet2MouseMove", "TabSheet2MouseUp", "TabSheet3MouseDown",
         "TabSheet3MouseMove", "sPanel9MouseDown", "sPanel9MouseMove", "sPanel9MouseUp", "sPanel10MouseDown",
         "sPanel10MouseMove", "sPanel10MouseUp", "sPanel16MouseDown", "sPanel16MouseMove", "sPanel16MouseUp",
         "sPanel16DblClick", "sPanel40MouseDown", "sPanel40MouseMove", "sPanel40MouseUp", "sPanel53MouseDown",
         "sPanel53MouseMove", "sPanel55MouseDown", "sPanel55MouseMove", "sPanel85MouseUp",
         "sSpeedButton5300MouseDown", "sSpeedButton5300MouseMove", "sStatusBar1MouseMove"],
    "the scroll boxes' wheel and size, which have no signal: the window's event filter reports them":
        ["ScrollBox1MouseWheel", "ScrollBox4MouseWheel", "ScrollBox5MouseWheel", "ScrollBox5Resize"],
    "the pointer entering a button: a watcher of the hover reports it (canvas/shape_tools.cpp, ruler_bars.cpp)":
        ["LineButtonMouseMove", "RectangleButtonMouseMove", "SpeedButton142MouseMove", "SpeedButton51MouseMove",
         "SpeedButton76MouseMove", "SpeedButton78MouseMove", "SpeedButton156MouseMove", "SpeedButton1871MouseMove",
         "SpeedButton205MouseMove", "SpeedButton206MouseMove"],
    "a release on a bar, a radio or a check box: it runs after the control took the click, so it reads the "
    "new value (a watcher of the release)":
        ["sTrackBar9MouseUp", "sTrackBar6MouseUp", "sTrackBar12MouseUp", "sRadioButton8MouseUp",
         "sRadioButton12MouseUp", "sCheckBox10MouseUp", "sScrollBar2MouseUp", "sScrollBar3MouseUp",
         "sRadioButton11MouseUp"],
    "the volume's recompute after a bar is let go (a watcher of the release)":
        ["sTrackBar5.sSpeedButton129Click", "sTrackBar7.sSpeedButton129Click"],
    "the memo list's drag, reported by its drag filter with the row dropped on (memos/memo_list.cpp)":
        ["CheckListBox6StartDrag", "CheckListBox6DragDrop"],
    "the bank lists' drops, which take the list the drag comes from and the row (banks/bank_wiring.cpp)":
        ["ListBox7DragOver", "ListBox7DragDrop", "ListBox9DragOver", "ListBox9DragDrop"],
}
BY_HAND_REASON = {h: reason for reason, names in BY_HAND.items() for h in names}

# Handlers the table names after their control whose work one function or
# helper of the window does for several controls: handler -> that member of
# TForm1, or the class (an event filter, an item delegate) that does it.
SHARED = {
    # The floating panels' drag (shell/panes.cpp).
    **{f"{p}Mouse{e}": f"FloatingPanelMouse{e}"
       for p in ("sPanel83", "sPanel89", "sPanel90", "sPanel91", "TabSheet11")
       for e in ("Down", "Move", "Up")},
    **{f"{p}Mouse{e}": f"FloatingPanelMouse{e}" for p in ("PageControl5", "TabSheet6") for e in ("Down", "Move")},
    "Panel13MouseMove": "FloatingPanelMouseMove",
    # The tool panels' drag (canvas/pencil_tools.cpp).
    "sPanel85MouseDown": "ToolPanelMouseDown",
    "sPanel85MouseMove": "ToolPanelMouseMove",
    # The swatch strips' press and the colour pickers' hover.
    **{f"Image{n}MouseDown": "SwatchPress" for n in range(1120, 1201, 10)},
    "Image11001MouseMove": "PickerHover",
    "Image11002MouseMove": "PickerHover",
    # The transfer bars' release.
    **{f"sTrackBar{n}MouseUp": "TransferTrackBarMouseUp" for n in (2, 3, 4)},
    # The colour bars' key releases and the light bar's focus.
    **{f"TrackBar{n}KeyUp": "TrackBarKeys" for n in (11, 12, 13, 14)},
    "TrackBar14Enter": "TrackBarKeys",
    "TrackBar14Exit": "TrackBarKeys",
    # A press on the drawing area or on a browser page gives it the keys.
    "ScrollBox4MouseDown": "eventFilter",
    "ScrollBox5MouseDown": "eventFilter",
    # The memo list's lock column and its drag.
    "sListBox3DrawItem": "LockColumnDelegate",
    "sListBox3MeasureItem": "LockColumnDelegate",
    "CheckListBox6DragOver": "MemoDragFilter",
    # The collections list's rows and their icons.
    "ListBox3DrawItem": "CollectionListDelegate",
    "ListBox3MeasureItem": "CollectionListDelegate",
}


def classes_defined():
    """Names of the classes the program's sources define."""
    found = set()
    for folder in ("shell", "canvas", "projects", "memos", "banks", "effects", "windows", "outside", "platform"):
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(base, f), encoding="utf-8") as src:
                        found.update(re.findall(r"^\s*class\s+(\w+)\b[^;]*$", src.read(), re.M))
    return found


def declared_handlers():
    """Name -> parameter list of every member function TForm1 declares."""
    found = {}
    for folder in sorted(os.listdir(ROOT)):
        base = os.path.join(ROOT, folder)
        if not os.path.isdir(base) or folder.startswith((".", "build")):
            continue
        for f in sorted(os.listdir(base)):
            if f.startswith("TForm1_") and f.endswith(".inc") and f != "TForm1_controls.inc":
                with open(os.path.join(base, f), encoding="utf-8") as src:
                    text = re.sub(r"//[^\n]*", "", src.read())
                for m in re.finditer(r"\b(?:void|bool|int)\s+(\w+)\s*\(([^)]*)\)", text):
                    found.setdefault(m.group(1), m.group(2).strip())
    return found


def parameter_types(params):
    """The types of a parameter list, without the parameters' names."""
    if not params:
        return []
    return [re.sub(r"\s*\b\w+$", "", p.strip()) for p in params.split(",")]


def event_of(row, handler):
    if row["event"]:
        return row["event"]
    # A numbered second handler ("...Click_2") handles the same event.
    base = re.sub(r"_\d+$", "", handler)
    for e in EVENTS:
        if base.endswith(e):
            return e
    return None


def wiring():
    """(control, class, signal, handler) of every generated connection.
    Stops with a message naming the row on a handler that TForm1 does not
    declare or that nothing connects."""
    declared = declared_handlers()
    classes = classes_defined()
    out = []
    faults = []
    named = set()
    for n in ORDER:
        r = C[n]
        for h in r["handlers"].split():
            named.add(h)
            where = f"tform1_controls.tsv line {r['line']} ({n}): handler {h}"
            if f"{n}.{h}" in BY_HAND_REASON:
                named.add(f"{n}.{h}")
                if h not in declared:
                    faults.append(f"{where}: TForm1 declares no such handler")
                continue
            if h in BY_HAND_REASON or h in SHARED:
                runs = SHARED.get(h, h)
                if runs not in declared and not (h in SHARED and runs in classes):
                    faults.append(f"{where}: TForm1 declares no {runs}")
                continue
            if h not in declared:
                faults.append(f"{where}: TForm1 declares no such handler")
                continue
            e = event_of(r, h)
            sig = SIGNAL_OF_CONTROL.get((n, e)) or SIGNALS.get((r["kind"], e))
            params = parameter_types(declared[h])
            if sig and (not params or params == SIGNAL_PARAMETERS.get(sig)):
                out.append((n, sig[0], sig[1], h))
            else:
                faults.append(f"{where}: no signal of a {r['kind']} for its event ({e}) passes what it takes; "
                              "connect it by hand and name it in gen_forms.py's BY_HAND")
    for h in sorted(set(BY_HAND_REASON) | set(SHARED)):
        if h not in named:
            faults.append(f"gen_forms.py: {h} is listed as connected elsewhere but no row names it")
    if faults:
        sys.exit("\n".join(faults))
    return out


# The keys of the shortcut poller (layout.json's "shortcuts", in the order
# the poller runs them): a key ("Ctrl+S", "F1", "Left") and the control whose
# click it runs, or a command of TForm1 that belongs to no control.
NAMED_KEYS = {"F1": "F1", "Left": "Left", "Right": "Right"}


def key_commands():
    """(virtual key expression, with Ctrl, handler, what it runs) of every
    shortcut, in the poller's order."""
    declared = declared_handlers()
    out = []
    for keys, target in LAYOUT["shortcuts"]:
        where = f"layout.json shortcut {keys} ({target})"
        ctrl, _, key = keys.rpartition("+")
        if ctrl not in ("", "Ctrl") or not (key in NAMED_KEYS or re.fullmatch(r"[A-Z]", key)):
            sys.exit(f"{where}: keys are Ctrl+<letter>, a letter, F1, Left or Right")
        vk = f"KeyCommand::{NAMED_KEYS[key]}" if key in NAMED_KEYS else f"'{key}'"
        if target in C:
            clicks = [h for h in C[target]["handlers"].split() if event_of(C[target], h) == "Click"]
            if len(clicks) != 1:
                sys.exit(f"{where}: the control has no click handler of its own")
            handler = clicks[0]
        else:
            handler = target
        if declared.get(handler) != "":
            sys.exit(f"{where}: TForm1 declares no {handler}() taking nothing")
        out.append((vk, ctrl == "Ctrl", handler, target))
    return out


def commandless_menu_items(wired):
    """Menu items that run nothing: the items without a generated connection,
    then every submenu whose items all run nothing and which has no command
    of its own. The window shows them greyed; an item connected by hand
    leaves their group (shell/menu_commands.h)."""
    out = set()

    def runs_nothing(n):
        kids = MKIDS.get(n, [])
        if not kids:
            idle = n not in wired
        else:
            idle = [runs_nothing(k) for k in kids]
            idle = all(idle) and not own_command(n)
        if idle:
            out.add(n)
        return idle

    for root in MENU_ROOTS:
        for k in MKIDS.get(root, []):
            runs_nothing(k)
    return sorted(out, key=natkey)


def wiring_output(form_of, index):
    lines = ["// Generated by tools/forms/gen_forms.py from tools/forms/tform1_controls.tsv.",
             "// Do not edit by hand. Connects every control whose handler the table names",
             "// and TForm1 declares; the irregular connections are made by hand. A form's",
             "// connections are made when the form is built.",
             '#include "shell/TForm1.h"', ""]
    connections = wiring()
    idle = commandless_menu_items({n for n, _, _, _ in connections})
    classes = sorted({c for _, c, _, _ in connections} | ({"QAction"} if COMMAND_OF else set())
                     | ({"QActionGroup"} if idle else set()))
    headers = sorted({CUSTOM[c][1] for c in classes if c in CUSTOM})
    lines += [f'#include "{h}"' for h in headers]
    lines += [""] + [f"#include <{c}>" for c in classes if c not in CUSTOM] + [""]
    by_form = {}
    window = []
    for n, cls, sig, h in connections:
        line = f"connect({n}, &{cls}::{sig}, this, &TForm1::{h});"
        if n in form_of:
            by_form.setdefault(form_of[n], []).append(line)
        else:
            window.append(line)
    # The first entry of a submenu whose item has a command runs that
    # command and carries the item's caption in every language.
    for command, n in sorted(COMMAND_OF.items()):
        by_form.setdefault(form_of[command], []).append(
            f"connect({command}, &QAction::triggered, {n}, &QAction::trigger);")
        by_form.setdefault(form_of[command], []).append(
            f"connect({n}, &QAction::changed, {command}, [this] {{ {command}->setText({n}->text()); }});")
    idle_by_form = {}
    for n in idle:
        idle_by_form.setdefault(form_of[n], []).append(n)
    lines += ["void TForm1::connectWindowControls()", "{"]
    lines += ["    " + line for line in window]
    if idle:
        lines += ["    // Menu items that run nothing stay greyed, whatever the code enables;",
                  "    // an item connected by hand leaves the group (shell/menu_commands.h).",
                  "    commandless_ = new QActionGroup(this);",
                  '    commandless_->setObjectName(QStringLiteral("CommandlessMenuItems"));',
                  "    commandless_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);",
                  "    commandless_->setEnabled(false);"]
    lines += ["}", "", "void TForm1::connectForm(FormId form)", "{", "    switch (form) {"]
    for fid in sorted(index, key=lambda f: index[f]):
        if fid not in by_form and fid not in idle_by_form:
            continue
        lines.append(f"    case FormId::{fid}:")
        lines += ["        " + line for line in by_form.get(fid, [])]
        items = idle_by_form.get(fid)
        if items:
            lines.append("        for (QAction* item : std::initializer_list<QAction*>{")
            row = "                 "
            for k, n in enumerate(items):
                piece = n + ("," if k + 1 < len(items) else "")
                if len(row) + len(piece) + 1 > 110:
                    lines.append(row.rstrip())
                    row = "                 "
                row += piece + " "
            lines.append(row.rstrip())
            lines += ["             })", "            commandless_->addAction(item);"]
        lines.append("        break;")
    lines += ["    default:", "        break;", "    }", "}", ""]
    lines += ["std::span<const TForm1::KeyCommand> TForm1::keyCommands()", "{",
              "    static constexpr KeyCommand commands[] = {"]
    for vk, ctrl, h, target in key_commands():
        comment = "" if target == h else f"   // {target}"
        lines.append(f"        {{{vk}, {'true' if ctrl else 'false'}, &TForm1::{h}}},{comment}")
    lines += ["    };", "    return commands;", "}"]
    write(os.path.join(GENERATED, "TForm1_wiring.cpp"), "\n".join(lines) + "\n")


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
            # No time stamps or other varying chunks: the same SVG always
            # gives the same bytes.
            subprocess.run(["convert", "-background", "none", src, "-strip",
                            "-define", "png:exclude-chunks=date,time,tEXt,zTXt,iTXt",
                            "PNG32:" + png], check=True)
    # Pictures that no button uses any more go.
    for folder, ext in ((GLYPHS, ".png"), (os.path.join(ROOT, "tools", "forms", "glyph_svg"), ".svg")):
        for f in sorted(os.listdir(folder)):
            if f.endswith(ext) and f[: -len(ext)] not in ALL_GLYPHS:
                os.remove(os.path.join(folder, f))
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
    if CHECK_ONLY:
        wiring()
        key_commands()
        return
    main_form()
    for r in ROOTS:
        pane_form(r)
    for m in MENU_ROOTS:
        menu_form(m)
    form_of, index = cpp_outputs()
    wiring_output(form_of, index)
    glyph_outputs()
    fixture_output()
    # Report controls that ended up outside their pane's area.
    for n, (x, y, w, h) in GEO.items():
        if x < 0 or y < 0:
            print("negative position:", n, file=sys.stderr)


if __name__ == "__main__":
    main()
