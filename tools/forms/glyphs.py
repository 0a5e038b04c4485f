"""Glyphs of the main window's buttons, drawn as small SVG pictures.

Every glyph is drawn on a 24 x 24 grid in one style: slate outlines 1.8 wide
with round ends, one blue accent, light fills. `glyph_svg(name)` returns the
SVG text of a glyph name; families (pencil diameters, colours, airbrush
stamps, brush styles) are parameterised in the name:
  dot_<mm>, colour_<rrggbb>, stamp_<n>, hatch_<n>.
"""

import math
import re
import random

INK = "#34495e"
ACCENT = "#2e86de"
WARM = "#e67e22"
RED = "#c0392b"
GREEN = "#27ae60"
PAPER = "#ffffff"
SOFT = "#d6e4f0"

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" '
        'viewBox="0 0 24 24">')


def _s(extra=""):
    return f'fill="none" stroke="{INK}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round" {extra}'


def _a(extra=""):
    return f'fill="none" stroke="{ACCENT}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round" {extra}'


def _sw(width):
    return _s(f'stroke-width="{width}"')


def _sd(dash):
    return _s(f'stroke-dasharray="{dash}"')


def _aw(width):
    return _a(f'stroke-width="{width}"')


def _arrow(x1, y1, x2, y2, colour=ACCENT):
    ang = math.atan2(y2 - y1, x2 - x1)
    hx1 = x2 - 3.2 * math.cos(ang - 0.6)
    hy1 = y2 - 3.2 * math.sin(ang - 0.6)
    hx2 = x2 - 3.2 * math.cos(ang + 0.6)
    hy2 = y2 - 3.2 * math.sin(ang + 0.6)
    return (f'<path d="M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} M{hx1:.1f} {hy1:.1f} '
            f'L{x2:.1f} {y2:.1f} L{hx2:.1f} {hy2:.1f}" fill="none" stroke="{colour}" '
            f'stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>')


def _text(t, size=9, colour=INK, y=16.5, weight="bold"):
    return (f'<text x="12" y="{y}" font-family="DejaVu Sans" font-size="{size}" '
            f'font-weight="{weight}" fill="{colour}" text-anchor="middle">{t}</text>')


PENCIL = (f'<path d="M5 19 L6 15 L16 5 L19 8 L9 18 Z" fill="{SOFT}" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>'
          f'<path d="M5 19 L6 15 L9 18 Z" fill="{INK}"/>'
          f'<path d="M14 7 L17 10" stroke="{INK}" stroke-width="1.4"/>')
PAGE = f'<path d="M6 3 H14 L18 7 V21 H6 Z" fill="{PAPER}" {_s()}/><path d="M14 3 V7 H18" {_s()}/>'
FOLDER = f'<path d="M3 7 V19 H21 V9 H11 L9 7 Z" fill="#f6d58e" {_s()}/>'
FIGURE = (f'<circle cx="12" cy="5" r="2.5" fill="{SOFT}" {_s()}/>'
          f'<path d="M8 21 L9.5 13 L8 10 Q12 8 16 10 L14.5 13 L16 21 Z" fill="{SOFT}" {_s()}/>')
MAGNIFIER = f'<circle cx="10" cy="10" r="6" fill="{PAPER}" {_s()}/><path d="M14.5 14.5 L20 20" {_sw(2.6)}/>'


def _shapes():
    g = {}
    g["pencil"] = PENCIL
    g["brush"] = (f'<path d="M14 4 L20 10 L12 14 L10 12 Z" fill="{SOFT}" {_s()}/>'
                  f'<path d="M10 12 Q6 13 6 16 Q5 19 3 20 Q9 21 11 18 Q12 16 12 14" fill="{ACCENT}" stroke="{INK}" stroke-width="1.2"/>')
    g["eraser"] = (f'<path d="M4 15 L12 7 L19 14 L13 20 H8 Z" fill="#f5b7b1" {_s()}/>'
                   f'<path d="M8 11 L15 18" {_s()}/><path d="M13 20 H21" {_s()}/>')
    g["eraser_big"] = (f'<path d="M2 14 L11 5 L21 14 L14 21 H7 Z" fill="#f5b7b1" {_s()}/>'
                       f'<path d="M6.5 9.5 L16 19" {_s()}/>')
    g["text"] = (f'<path d="M5 5 H19 M12 5 V20 M9 20 H15" {_sw(2.2)}/>'
                 f'<rect x="2.5" y="2.5" width="19" height="19" rx="2" fill="none" stroke="{ACCENT}" stroke-width="1.2" stroke-dasharray="2 1.5"/>')
    g["font"] = _text("Aa", 12, INK, 17) + f'<path d="M4 20 H20" {_a()}/>'
    g["palette"] = (f'<path d="M12 3 C6 3 3 7.5 3 12 C3 17 7 21 11 21 C13 21 13 19 12 18 C11 16.5 12 15 14 15 H17 C20 15 21 13 21 11 C21 6.5 17 3 12 3 Z" fill="#fdf2e9" {_s()}/>'
                    f'<circle cx="7.5" cy="11" r="1.6" fill="{RED}"/><circle cx="10" cy="7" r="1.6" fill="{GREEN}"/>'
                    f'<circle cx="15" cy="7" r="1.6" fill="{ACCENT}"/><circle cx="17.5" cy="11" r="1.6" fill="{WARM}"/>')
    g["palette_quick"] = g["palette"] + f'<path d="M17 17 L14 22 H18 L15 27" stroke="{WARM}" stroke-width="1.6" fill="none"/>'
    g["palette_global"] = (f'<rect x="3" y="3" width="8" height="8" fill="{RED}" stroke="{INK}" stroke-width="1"/>'
                           f'<rect x="13" y="3" width="8" height="8" fill="{GREEN}" stroke="{INK}" stroke-width="1"/>'
                           f'<rect x="3" y="13" width="8" height="8" fill="{ACCENT}" stroke="{INK}" stroke-width="1"/>'
                           f'<rect x="13" y="13" width="8" height="8" fill="#f1c40f" stroke="{INK}" stroke-width="1"/>')
    g["fill"] = (f'<path d="M4 11 L11 4 L18 11 L11 18 Z" fill="{SOFT}" {_s()}/>'
                 f'<path d="M18 11 Q21 15 19.5 17 Q18 18.5 17 17 Q16 15 18 11 Z" fill="{ACCENT}" stroke="{INK}" stroke-width="1"/>')
    g["zone_rect"] = f'<rect x="3.5" y="5" width="17" height="14" fill="none" {_sd("3 2")}/>'
    g["zone_free"] = f'<path d="M5 8 Q8 3 14 5 Q21 7 19 13 Q17 19 10 18 Q3 17 5 8 Z" {_sd("3 2")}/>'
    g["zone"] = g["zone_rect"] + f'<path d="M14 14 L20 20" {_a()}/>'
    g["zone_delete"] = g["zone_rect"] + f'<path d="M9 9 L15 15 M15 9 L9 15" stroke="{RED}" stroke-width="1.8" stroke-linecap="round"/>'
    g["grid"] = (f'<rect x="3.5" y="3.5" width="17" height="17" fill="{PAPER}" {_s()}/>'
                 f'<path d="M9.2 3.5 V20.5 M14.8 3.5 V20.5 M3.5 9.2 H20.5 M3.5 14.8 H20.5" stroke="{ACCENT}" stroke-width="1.1"/>')
    g["grid_step"] = g["grid"] + _text("cm", 6, RED, 23, "normal")
    g["rulers"] = (f'<path d="M3 3 H21 V8 H8 V21 H3 Z" fill="#fcf3cf" {_s()}/>'
                   f'<path d="M11 3 V6 M15 3 V6 M19 3 V6 M3 11 H6 M3 15 H6 M3 19 H6" stroke="{INK}" stroke-width="1.1"/>')
    g["symmetry"] = (f'<path d="M12 2 V22" stroke="{ACCENT}" stroke-width="1.4" stroke-dasharray="2 1.5"/>'
                     f'<path d="M10 5 L3 18 H10 Z" fill="{SOFT}" {_s()}/><path d="M14 5 L21 18 H14 Z" fill="none" {_sd("2 1.5")}/>')
    g["target"] = (f'<circle cx="12" cy="12" r="8" {_s()}/><circle cx="12" cy="12" r="3.5" {_a()}/>'
                   f'<path d="M12 1.5 V6 M12 18 V22.5 M1.5 12 H6 M18 12 H22.5" {_s()}/>')
    g["undo"] = f'<path d="M9 8 H15 A5 5 0 0 1 15 18 H8" {_s()}/>' + _arrow(12, 8, 5, 8)
    g["redo"] = f'<path d="M15 8 H9 A5 5 0 0 0 9 18 H16" {_s()}/>' + _arrow(12, 8, 19, 8)
    g["clear"] = PAGE + f'<path d="M9 11 L15 17 M15 11 L9 17" stroke="{RED}" stroke-width="1.8" stroke-linecap="round"/>'
    g["trash"] = (f'<path d="M5 7 H19 M10 7 V4.5 H14 V7" {_s()}/>'
                  f'<path d="M6.5 7 L7.5 20.5 H16.5 L17.5 7" fill="{SOFT}" {_s()}/><path d="M10 10 V18 M14 10 V18" {_s()}/>')
    g["layer"] = (f'<path d="M12 4 L21 9 L12 14 L3 9 Z" fill="{SOFT}" {_s()}/>'
                  f'<path d="M3 13 L12 18 L21 13" {_a()}/><path d="M3 17 L12 22 L21 17" {_a()}/>')
    g["model"] = FIGURE
    g["mannequin_import"] = FIGURE + _arrow(19, 3, 19, 12, WARM)
    g["model_save"] = FIGURE + f'<path d="M16 16 L18.5 19 L23 13" stroke="{GREEN}" stroke-width="2" fill="none" stroke-linecap="round"/>'
    g["models"] = (f'<rect x="3" y="3" width="8" height="11" fill="{PAPER}" {_s()}/><rect x="13" y="3" width="8" height="11" fill="{PAPER}" {_s()}/>'
                   f'<rect x="8" y="10" width="8" height="11" fill="{SOFT}" {_s()}/>')
    g["memo"] = (f'<path d="M5 3 H19 V17 L15 21 H5 Z" fill="#fcf3cf" {_s()}/><path d="M15 21 V17 H19" {_s()}/>'
                 f'<path d="M8 8 H16 M8 11.5 H16 M8 15 H12" stroke="{ACCENT}" stroke-width="1.4" stroke-linecap="round"/>')
    g["memo_store"] = g["memo"] + f'<circle cx="18" cy="5" r="3.5" fill="{GREEN}"/><path d="M18 3 V7 M16 5 H20" stroke="{PAPER}" stroke-width="1.4"/>'
    g["duplicate"] = (f'<rect x="3" y="3" width="12" height="12" fill="{PAPER}" {_s()}/>'
                      f'<rect x="9" y="9" width="12" height="12" fill="{SOFT}" {_s()}/>')
    g["swap"] = _arrow(4, 8, 19, 8) + _arrow(20, 16, 5, 16, WARM)
    g["enlarge"] = (f'<rect x="7" y="7" width="10" height="10" fill="{SOFT}" {_s()}/>'
                    + _arrow(7, 7, 3, 3) + _arrow(17, 7, 21, 3) + _arrow(7, 17, 3, 21) + _arrow(17, 17, 21, 21))
    g["restore_size"] = (f'<rect x="3" y="3" width="18" height="18" fill="none" {_sd("3 2")}/>'
                         + _arrow(3.5, 3.5, 9, 9) + _arrow(20.5, 20.5, 15, 15) + f'<rect x="9" y="9" width="6" height="6" fill="{SOFT}" {_s()}/>')
    g["crop"] = (f'<path d="M6 2 V18 H22 M2 6 H18 V22" {_s()}/>' + _text("A4", 6, ACCENT, 14))
    g["resize"] = (f'<rect x="3" y="3" width="11" height="11" fill="{SOFT}" {_s()}/>'
                   f'<rect x="3" y="3" width="18" height="18" fill="none" {_sd("3 2")}/>' + _arrow(12, 12, 20, 20))
    g["move"] = _arrow(12, 12, 12, 2.5) + _arrow(12, 12, 12, 21.5) + _arrow(12, 12, 2.5, 12) + _arrow(12, 12, 21.5, 12)
    g["move_zone"] = g["zone_rect"] + _arrow(8, 12, 17, 12, WARM)
    g["grayscale"] = (f'<circle cx="12" cy="12" r="8.5" fill="{PAPER}" {_s()}/>'
                      f'<path d="M12 3.5 A8.5 8.5 0 0 1 12 20.5 Z" fill="#7f8c8d"/>')
    g["gif"] = (f'<rect x="2.5" y="5" width="19" height="14" rx="1.5" fill="{SOFT}" {_s()}/>'
                + _text("GIF", 7, ACCENT, 14.5))
    g["zoom_in"] = MAGNIFIER + f'<path d="M7 10 H13 M10 7 V13" {_a()}/>'
    g["zoom_out"] = MAGNIFIER + f'<path d="M7 10 H13" {_a()}/>'
    g["zoom"] = MAGNIFIER
    g["close"] = f'<path d="M6 6 L18 18 M18 6 L6 18" stroke="{RED}" stroke-width="2.4" stroke-linecap="round"/>'
    g["open"] = FOLDER + _arrow(14, 17, 14, 10)
    g["save"] = (f'<path d="M4 4 H17 L20 7 V20 H4 Z" fill="{SOFT}" {_s()}/>'
                 f'<rect x="8" y="4" width="8" height="5" fill="{PAPER}" {_sw(1.2)}/><rect x="7" y="13" width="10" height="7" fill="{PAPER}" {_sw(1.2)}/>')
    g["print"] = (f'<rect x="7" y="3" width="10" height="6" fill="{PAPER}" {_s()}/><rect x="3" y="9" width="18" height="8" rx="1.5" fill="{SOFT}" {_s()}/>'
                  f'<rect x="7" y="14" width="10" height="7" fill="{PAPER}" {_s()}/>')
    g["help"] = f'<circle cx="12" cy="12" r="9" fill="{SOFT}" {_s()}/>' + _text("?", 12, ACCENT, 16.5)
    g["eye"] = (f'<path d="M2 12 Q12 3 22 12 Q12 21 2 12 Z" fill="{PAPER}" {_s()}/><circle cx="12" cy="12" r="3.5" fill="{ACCENT}"/>')
    g["plus"] = f'<path d="M12 4 V20 M4 12 H20" stroke="{GREEN}" stroke-width="2.6" stroke-linecap="round"/>'
    g["minus"] = f'<path d="M4 12 H20" stroke="{RED}" stroke-width="2.6" stroke-linecap="round"/>'
    g["left"] = _arrow(19, 12, 5, 12)
    g["right"] = _arrow(5, 12, 19, 12)
    g["up"] = _arrow(12, 19, 12, 5)
    g["down"] = _arrow(12, 5, 12, 19)
    g["rotate_left"] = f'<path d="M18 15 A7 7 0 1 0 8 18" {_s()}/>' + _arrow(10, 13, 7, 19, ACCENT)
    g["rotate_right"] = f'<path d="M6 15 A7 7 0 1 1 16 18" {_s()}/>' + _arrow(14, 13, 17, 19, ACCENT)
    g["flip"] = (f'<path d="M12 2 V22" stroke="{ACCENT}" stroke-width="1.4" stroke-dasharray="2 1.5"/>'
                 f'<path d="M9 6 L3 18 H9 Z" fill="{SOFT}" {_s()}/><path d="M15 6 L21 18 H15 Z" fill="{SOFT}" {_s()}/>')
    g["ok"] = f'<path d="M4 13 L10 19 L20 6" stroke="{GREEN}" stroke-width="2.8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
    g["copy"] = g["duplicate"]
    g["paste"] = (f'<rect x="5" y="4" width="14" height="17" rx="1.5" fill="#f6d58e" {_s()}/>'
                  f'<rect x="9" y="2.5" width="6" height="3.5" fill="{PAPER}" {_sw(1.2)}/><rect x="8" y="9" width="8" height="9" fill="{PAPER}" {_sw(1.2)}/>')
    g["scanner"] = (f'<rect x="2.5" y="11" width="19" height="8" rx="1.5" fill="{SOFT}" {_s()}/>'
                    f'<path d="M4 11 L19 5" {_s()}/><path d="M5 15 H15" stroke="{ACCENT}" stroke-width="1.8"/>')
    g["collection"] = (f'<rect x="4" y="6" width="14" height="15" fill="{SOFT}" {_s()}/>'
                       f'<path d="M7 6 V3 H21 V18 H18" {_s()}/><path d="M7 11 H15 M7 15 H13" stroke="{ACCENT}" stroke-width="1.4"/>')
    g["fabric"] = (f'<path d="M3 5 Q12 2 21 5 V19 Q12 22 3 19 Z" fill="{SOFT}" {_s()}/>'
                   f'<path d="M3 9 Q12 6 21 9 M3 13 Q12 10 21 13 M3 17 Q12 14 21 17" stroke="{ACCENT}" stroke-width="1.1" fill="none"/>')
    g["canvas"] = (f'<rect x="3" y="3" width="18" height="18" fill="{PAPER}" {_s()}/>'
                   f'<path d="M3 9 H21 M3 15 H21 M9 3 V21 M15 3 V21" stroke="{WARM}" stroke-width="1.1"/>')
    g["accessory"] = (f'<circle cx="12" cy="12" r="8.5" fill="{SOFT}" {_s()}/>'
                      f'<circle cx="9.5" cy="9.5" r="1.3" fill="{INK}"/><circle cx="14.5" cy="9.5" r="1.3" fill="{INK}"/>'
                      f'<circle cx="9.5" cy="14.5" r="1.3" fill="{INK}"/><circle cx="14.5" cy="14.5" r="1.3" fill="{INK}"/>')
    g["shapes"] = (f'<path d="M7 3 L12.5 12 H1.5 Z" fill="{SOFT}" {_s()}/><circle cx="16.5" cy="8" r="4.5" fill="none" {_a()}/>'
                   f'<rect x="6" y="14" width="12" height="7" fill="none" {_s()}/>')
    g["views"] = (f'<path d="M12 2.5 L21 7.5 V16.5 L12 21.5 L3 16.5 V7.5 Z" fill="{SOFT}" {_s()}/>'
                  f'<path d="M3 7.5 L12 12.5 L21 7.5 M12 12.5 V21.5" {_s()}/>')
    g["scrapbook"] = (f'<circle cx="6" cy="18" r="3" {_s()}/><circle cx="18" cy="18" r="3" {_s()}/>'
                      f'<path d="M8 16 L17 3 M16 16 L7 3" {_s()}/>')
    g["clean"] = (f'<path d="M15 2.5 L11 12" {_sw(2.2)}/>'
                  f'<path d="M6 12 H16 L19 21 H3 Z" fill="#f6d58e" {_s()}/><path d="M8 16 L7 21 M12 16 V21 M16 16 L17 21" {_sw(1.2)}/>')
    g["volume"] = (f'<defs><radialGradient id="v" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
                   f'<stop offset="1" stop-color="{ACCENT}"/></radialGradient></defs>'
                   f'<circle cx="12" cy="12" r="9" fill="url(#v)" {_s()}/>')
    g["pin"] = (f'<path d="M9 3 H15 L14 9 L18 13 H6 L10 9 Z" fill="{SOFT}" {_s()}/><path d="M12 13 V21" {_s()}/>')
    g["right_pane"] = (f'<rect x="2.5" y="4" width="19" height="16" rx="1" fill="{PAPER}" {_s()}/>'
                       f'<rect x="14" y="4" width="7.5" height="16" fill="{SOFT}" {_s()}/>' + _arrow(11, 12, 5, 12))
    g["line"] = f'<path d="M4 20 L20 4" {_sw(2.2)}/>'
    g["rect"] = f'<rect x="3.5" y="6" width="17" height="12" fill="none" {_sw(2)}/>'
    g["roundrect"] = f'<rect x="3.5" y="6" width="17" height="12" rx="4" fill="none" {_sw(2)}/>'
    # The filled shapes: the same outlines, filled with the pen's colour.
    g["rect_full"] = f'<rect x="3.5" y="6" width="17" height="12" fill="{ACCENT}" stroke="{INK}" stroke-width="2"/>'
    g["roundrect_full"] = (f'<rect x="3.5" y="6" width="17" height="12" rx="4" fill="{ACCENT}" stroke="{INK}" '
                           f'stroke-width="2"/>')
    g["ellipse"] = f'<ellipse cx="12" cy="12" rx="9" ry="6.5" fill="none" {_sw(2)}/>'
    g["circle"] = f'<circle cx="12" cy="12" r="8" fill="none" {_sw(2)}/>'
    g["freehand"] = f'<path d="M3 16 Q6 6 10 12 T17 10 T21 6" {_sw(2)}/>'
    g["polyline"] = f'<path d="M3 19 L8 7 L14 15 L21 4" {_sw(2)}/>'
    g["picker"] = (f'<path d="M14 4 L20 10 L18 12 L12 6 Z" fill="{INK}"/>'
                   f'<path d="M13 7 L5 15 L4 20 L9 19 L17 11" fill="{SOFT}" {_s()}/>')
    g["transfer"] = (f'<rect x="2.5" y="5" width="8" height="14" fill="{SOFT}" {_s()}/><rect x="13.5" y="5" width="8" height="14" fill="{PAPER}" {_s()}/>'
                     + _arrow(7, 12, 18, 12, WARM))
    g["search"] = MAGNIFIER + f'<path d="M7.5 8 H12.5 M7.5 11 H11" stroke="{ACCENT}" stroke-width="1.4"/>'
    g["image"] = (f'<rect x="3" y="4" width="18" height="16" rx="1.5" fill="{PAPER}" {_s()}/>'
                  f'<path d="M3 17 L9 11 L13 15 L16 12 L21 17" fill="none" {_a()}/><circle cx="16" cy="8" r="1.8" fill="{WARM}"/>')
    g["new"] = PAGE + f'<path d="M12 11 V17 M9 14 H15" stroke="{GREEN}" stroke-width="2" stroke-linecap="round"/>'
    # The top bar's launchers: a new mannequin carries the "new" plus; the
    # companion programs that make fabrics and canvases carry a small pencil,
    # the collection manager an "opens elsewhere" arrow, so that none of them
    # reads as the bank pane of the same family.
    badge_plus = (f'<circle cx="18.5" cy="5.5" r="4" fill="{GREEN}"/>'
                  f'<path d="M18.5 3.3 V7.7 M16.3 5.5 H20.7" stroke="{PAPER}" stroke-width="1.6"/>')
    small_pencil = f'<g transform="translate(11 11) scale(0.55)">{PENCIL}</g>'
    launch = (f'<rect x="13.5" y="13.5" width="9" height="9" fill="{PAPER}" stroke="{WARM}" stroke-width="1.2"/>'
              + _arrow(15.5, 20.5, 21, 15, WARM))
    g["new_mannequin"] = FIGURE + badge_plus
    g["fabric_maker"] = g["fabric"] + small_pencil
    g["canvas_maker"] = g["canvas"] + small_pencil
    g["collection_manager"] = g["collection"] + launch
    g["project_recall"] = FOLDER + f'<g transform="translate(8.5 8.5) scale(0.5)">{FIGURE}</g>'
    g["exit"] = (f'<path d="M13 4 H5 V20 H13" {_s()}/>' + _arrow(10, 12, 21, 12, RED))
    g["mail"] = (f'<rect x="2.5" y="5.5" width="19" height="13" rx="1" fill="{PAPER}" {_s()}/><path d="M2.5 6 L12 13 L21.5 6" {_s()}/>')
    g["web"] = (f'<circle cx="12" cy="12" r="9" fill="{PAPER}" {_s()}/>'
                f'<ellipse cx="12" cy="12" rx="4" ry="9" fill="none" {_aw(1.2)}/><path d="M3 12 H21" {_aw(1.2)}/>')
    g["lock"] = (f'<rect x="5" y="10" width="14" height="11" rx="1.5" fill="{SOFT}" {_s()}/><path d="M8 10 V7 A4 4 0 0 1 16 7 V10" {_s()}/>')
    g["light"] = (f'<circle cx="12" cy="10" r="5.5" fill="#fcf3cf" {_s()}/><path d="M10 18 H14 M10.5 21 H13.5" {_s()}/>')
    g["dark"] = f'<path d="M15 3 A9 9 0 1 0 21 15 A7 7 0 0 1 15 3 Z" fill="#5d6d7e" {_s()}/>'
    g["merge"] = (f'<rect x="3" y="3" width="10" height="10" fill="{SOFT}" {_s()}/><rect x="11" y="11" width="10" height="10" fill="{SOFT}" {_s()}/>'
                  f'<rect x="11" y="11" width="2" height="2" fill="{INK}"/>')
    g["mask"] = (f'<rect x="3" y="3" width="18" height="18" fill="#5d6d7e" {_s()}/><ellipse cx="12" cy="12" rx="5" ry="6" fill="{PAPER}"/>')
    g["axis"] = (f'<path d="M4 20 H21 M4 20 V3" {_s()}/>' + _arrow(4, 20, 16, 8, ACCENT))
    g["list"] = (f'<path d="M8 6 H20 M8 12 H20 M8 18 H20" {_s()}/><circle cx="4" cy="6" r="1.3" fill="{ACCENT}"/>'
                 f'<circle cx="4" cy="12" r="1.3" fill="{ACCENT}"/><circle cx="4" cy="18" r="1.3" fill="{ACCENT}"/>')
    g["scroll"] = _arrow(12, 12, 12, 3) + _arrow(12, 12, 12, 21) + f'<path d="M6 12 H18" {_s()}/>'
    g["fullscreen"] = (f'<path d="M3 9 V3 H9 M15 3 H21 V9 M21 15 V21 H15 M9 21 H3 V15" {_sw(2.2)}/>')
    g["handle"] = f'<path d="M3 10 H21 M3 14 H21" stroke="{INK}" stroke-width="1.5"/>'
    g["trigger"] = f'<path d="M8 5 L16 12 L8 19 Z" fill="{ACCENT}"/>'
    g["refresh"] = (f'<path d="M19 12 A7 7 0 1 1 16.9 7" {_s()}/>' + _arrow(14.5, 4.2, 17.6, 7.6, ACCENT))
    g["gradient"] = (f'<defs><linearGradient id="gr" x1="0" x2="1"><stop offset="0" stop-color="{ACCENT}"/><stop offset="1" stop-color="#ffffff"/></linearGradient></defs>'
                     f'<rect x="3" y="5" width="18" height="14" fill="url(#gr)" {_s()}/>')
    return g


SHAPES = _shapes()

# Pencil-colour names shared by the colour buttons and the colour menus.
NAMED_COLOURS = [
    ("Noir", "000000"), ("Gris foncé", "606060"), ("Gris clair", "d0d0d0"),
    ("Gris très clair", "f0f0f0"), ("Blanc", "ffffff"), ("Bordeau", "800000"),
    ("Rouge", "ff1f1f"), ("Rose", "ff6f6f"), ("Bleu marine", "0000ff"),
    ("Bleu moyen", "5f5fff"), ("Bleu clair", "00ffff"), ("Violet", "800080"),
    ("Violer clair", "d000d0"), ("Violet très clair", "ff9fff"),
    ("Jaune foncé", "808000"), ("Jaune clair", "dfdf00"), ("Jaune très clair", "ffff8f"),
]


def _dot(mm):
    r = 1.0 + 1.25 * mm
    return (f'<circle cx="12" cy="12" r="{r:.2f}" fill="{INK}"/>'
            + (_text(f"{mm}", 6, PAPER, 14.2) if mm >= 4 else ""))


def _colour(hexrgb):
    return f'<rect x="3" y="3" width="18" height="18" rx="2" fill="#{hexrgb}" stroke="{INK}" stroke-width="1.2"/>'


def _stamp(n):
    # Airbrush stamps: a seeded cloud of drops, denser and larger with n.
    rnd = random.Random(1000 + n)
    parts = []
    count = 10 + (n % 5) * 6
    spread = 5.5 + (n % 3) * 1.8
    for _ in range(count):
        a = rnd.uniform(0, 2 * math.pi)
        d = spread * math.sqrt(rnd.uniform(0, 1))
        r = rnd.uniform(0.5, 1.0 + (n % 4) * 0.35)
        parts.append(f'<circle cx="{12 + d * math.cos(a):.2f}" cy="{12 + d * math.sin(a):.2f}" r="{r:.2f}" fill="{INK}"/>')
    if n >= 9:
        parts.append(f'<circle cx="12" cy="12" r="{spread + 2.5:.1f}" fill="none" stroke="{ACCENT}" stroke-width="1" stroke-dasharray="1.5 1.5"/>')
    return "".join(parts)


def _hatch(n):
    pats = {
        0: f'<rect x="4" y="4" width="16" height="16" fill="{INK}"/>',
        1: f'<path d="M4 8 H20 M4 12 H20 M4 16 H20" stroke="{INK}" stroke-width="1.5"/>',
        2: f'<path d="M8 4 V20 M12 4 V20 M16 4 V20" stroke="{INK}" stroke-width="1.5"/>',
        3: f'<path d="M4 12 L12 4 M4 20 L20 4 M12 20 L20 12" stroke="{INK}" stroke-width="1.5"/>',
        4: f'<path d="M4 12 L12 20 M4 4 L20 20 M12 4 L20 12" stroke="{INK}" stroke-width="1.5"/>',
        5: f'<path d="M4 8 H20 M4 16 H20 M8 4 V20 M16 4 V20" stroke="{INK}" stroke-width="1.5"/>',
        6: f'<path d="M4 12 L12 4 M4 20 L20 4 M12 20 L20 12 M4 12 L12 20 M4 4 L20 20 M12 4 L20 12" stroke="{INK}" stroke-width="1.2"/>',
    }
    return f'<rect x="3.5" y="3.5" width="17" height="17" fill="{PAPER}" stroke="{INK}" stroke-width="1"/>' + pats.get(n % 7)


def glyph_svg(name):
    if name in SHAPES:
        body = SHAPES[name]
    elif name.startswith("dot_"):
        body = _dot(int(name[4:]))
    elif name.startswith("colour_"):
        body = _colour(name[7:])
    elif name.startswith("stamp_"):
        body = _stamp(int(name[6:]))
    elif name.startswith("hatch_"):
        body = _hatch(int(name[6:]))
    else:
        raise KeyError(name)
    return HEAD + _one_fill(body) + "</svg>\n"


def _one_fill(body):
    # The stroke helpers carry default attributes: an element keeps its own
    # fill over fill="none", and the last value of any other attribute.
    def fix(m):
        tag = m.group(0)
        head = re.match(r"<\S+", tag).group(0)
        attrs = re.findall(r'([\w:-]+)="([^"]*)"', tag)
        kept = {}
        for k, v in attrs:
            if k == "fill" and v == "none" and k in kept:
                continue
            kept[k] = v
        end = "/>" if tag.endswith("/>") else ">"
        return head + "".join(f' {k}="{v}"' for k, v in kept.items()) + end
    return re.sub(r"<[^/!][^>]*>", fix, body)
