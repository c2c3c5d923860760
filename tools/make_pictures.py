#!/usr/bin/env python3
"""Makes the 200 pictures of the picture-answer level: assets/resources/pic/<name>.png.

Every row of the answer table gets its own drawing of its own animal, on a transparent square
that the game frames on its card. The drawings come from free picture sets that Debian ships:

  noto   the Noto Color Emoji font (fonts-noto-color-emoji, SIL Open Font License 1.1)
  tux    Tux Paint's stamps (tuxpaint-stamps-default, GPL-2+)
  clip   Open Clip Art Library (openclipart-svg, public domain)
  art    the Art4Apps cartoons shipped with pysiogame (pysiogame, CC BY-SA 3.0 by their upstream
         credits; the package's copyright file says public domain, we follow the stricter one)

A row whose animal none of the sets draws is "made": the tool starts from the drawing of a
related animal and recolours it and adds the marks that tell the animal apart (a tapir's white
saddle, a walrus's tusks, an arctic fox's white coat). A made picture never stays a plain
relative that reads as another row's answer. Made pictures carry the licence of their base.

The tool also writes docs/PICTURES.md (every row with its source, licence and whether it is
exact or made) and, with --sheet FILE, a contact sheet of all 200 pictures to look at.

Needs the Debian packages python3-pil, python3-cairosvg, fonts-noto-color-emoji,
tuxpaint-stamps-default, openclipart-svg and pysiogame, only to run this tool (the build and
the game never need them). Run it with the system python3 from anywhere; the output is the same
on every run.
"""
import hashlib
import io
import json
import os
import random
import shutil
import sys

import cairosvg
from PIL import Image, ImageDraw, ImageFilter, ImageFont, ImageOps

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
ROOTS = {
    "tux": "/usr/share/tuxpaint/stamps/animals/",
    "clip": "/usr/share/openclipart/svg/animals/",
    "art": "/usr/share/games/pysiogame/res/images/art4apps/animals/",
}
LICENCES = {
    "noto": "OFL-1.1 (Noto Color Emoji, Google)",
    "tux": "GPL-2+ (Tux Paint stamps, New Breed Software and contributors)",
    "clip": "public domain (Open Clip Art Library)",
    "art": "CC BY-SA 3.0 (Art4Apps by Smart4Kids)",
}
CC_BY_SA_NOTICE = """The pictures made from the Art4Apps cartoons (source "art" in docs/PICTURES.md)
are "Art4Apps by Smart4Kids" (http://www.art4apps.org/), licensed under the Creative Commons
Attribution-ShareAlike 3.0 Unported License, and so are the pictures this project made from
them (recoloured and marked by tools/make_pictures.py). The licence:
https://creativecommons.org/licenses/by-sa/3.0/legalcode
"""
SIZE = 320          # edge of the shipped picture in pixels
MARGIN = 24

# Recipes for the made rows. Each step is (operation, arguments...):
#   ("colour", dark, light)          map brightness onto a two-colour ramp, keeping the shading
#   ("tint", box, colour, strength)  blend a colour into the part of the drawing inside box
#                                    (fractions of the drawing's bounds: x0, y0, x1, y1)
#   ("spots", colour, count, radius, box)   round marks inside the drawing
#   ("bands", colour, count, width, box, vertical)   stripes across the drawing
#   ("ellipse", box, colour)         a filled shape drawn over the drawing (bounds fractions)
#   ("stretch", sx, sy)              change the drawing's proportions
#   ("mirror",)                      face the other way
BROWN = ((70, 45, 25), (225, 185, 135))

# (answer, source, reference, recipe or None). Rows are in answer-table order.
ROWS = [
    ("tiger", "noto", "1f405", None),
    ("quail", "art", "sparrow.jpg", [("colour", (60, 40, 25), (215, 180, 130)),
                                     ("spots", (250, 245, 230), 18, 0.018, (0.1, 0.3, 0.8, 0.9)),
                                     ("tint", (0.55, 0.0, 1.0, 0.4), (40, 25, 15), 0.45)]),
    ("bear", "art", "bear.jpg", None),
    ("orangutan", "noto", "1f9a7", None),
    ("dog", "noto", "1f415", None),
    ("golden conure", "noto", "1f99c", [("colour", (150, 100, 0), (255, 230, 60)),
                                        ("tint", (0.0, 0.55, 0.6, 1.0), (40, 150, 60), 0.55)]),
    ("deer", "noto", "1f98c", None),
    ("lion", "art", "lion.jpg", None),
    ("bearded dragon", "noto", "1f98e", [("colour", (95, 65, 30), (235, 195, 125)),
                                         ("spots", (120, 80, 35), 26, 0.02, (0.1, 0.1, 0.9, 0.9))]),
    ("poison dart frog", "tux", "amphibians/frog.png", [("colour", (0, 35, 120), (70, 170, 255)),
                                                        ("spots", (10, 10, 20), 16, 0.035, (0.1, 0.15, 0.9, 0.9))]),
    ("salmon", "noto", "1f41f", [("colour", (110, 60, 70), (250, 170, 150)),
                                 ("spots", (70, 40, 45), 14, 0.015, (0.15, 0.1, 0.8, 0.45))]),
    ("lobster", "noto", "1f99e", None),
    ("pigeon", "tux", "birds/pigeon.png", None),
    ("siamese cat", "noto", "1f408", [("colour", (120, 100, 80), (250, 238, 215)),
                                      ("tint", (0.0, 0.0, 0.45, 0.42), (70, 45, 30), 0.75),
                                      ("tint", (0.75, 0.0, 1.0, 0.6), (70, 45, 30), 0.7),
                                      ("tint", (0.0, 0.8, 1.0, 1.0), (70, 45, 30), 0.6)]),
    ("ant", "noto", "1f41c", None),
    ("panda", "art", "panda.jpg", None),
    ("monkey", "noto", "1f412", None),
    ("galapagos tortoise", "art", "turtle.jpg", None),
    ("giraffe", "noto", "1f992", None),
    ("armadillo", "clip", "armadillo_architetto_fra_01.svg", None),
    ("zebra", "noto", "1f993", None),
    ("cheetah", "tux", "mammals/cats/cheetah.svg", None),
    ("guinea pig", "art", "guinea_pig.jpg", None),
    ("cobra", "art", "cobra.jpg", None),
    ("rabbit", "noto", "1f407", None),
    ("camel", "noto", "1f42b", None),
    ("mouse", "noto", "1f401", None),
    ("mountain bluebird", "art", "sparrow.jpg", [("colour", (20, 70, 160), (170, 215, 255)),
                                                 ("mirror",)]),
    ("puffin", "clip", "birds/puffin-md.svg", None),
    ("polar bear", "noto", "1f43b-200d-2744-fe0f", None),
    ("red panda", "noto", "1f99d", [("colour", (110, 30, 10), (240, 130, 60)),
                                    ("tint", (0.3, 0.45, 0.7, 0.8), (250, 245, 235), 0.5)]),
    ("fox", "art", "fox.jpg", None),
    ("rhino", "noto", "1f98f", None),
    ("goat", "noto", "1f410", None),
    ("lemur", "art", "lemur.jpg", None),
    ("ocelot", "noto", "1f408", [("colour", (120, 80, 30), (245, 210, 140)),
                                 ("spots", (60, 35, 15), 30, 0.025, (0.05, 0.05, 0.95, 0.95))]),
    ("hippo", "noto", "1f99b", None),
    ("chimpanzee", "tux", "mammals/apes/chimp.png", None),
    ("prairie dog", "art", "gopher.jpg", [("colour", (110, 80, 40), (240, 215, 165))]),
    ("burrowing owl", "clip", "birds/gufo_civetta_architetto__01.svg", None),
    ("coati", "art", "lemur.jpg", [("colour", (70, 40, 20), (215, 160, 105)),
                                   ("stretch", 1.15, 0.95)]),
    ("chipmunk", "noto", "1f43f", None),
    ("bat", "noto", "1f987", None),
    ("black panther", "art", "panther.jpg", None),
    ("weasel", "tux", "mammals/ferret.png", [("colour", (90, 50, 20), (235, 175, 105)),
                                             ("stretch", 1.2, 0.9)]),
    ("warthog", "noto", "1f417", [("colour", (60, 55, 55), (200, 185, 175)),
                                  ("ellipse", (0.1, 0.36, 0.14, 0.56), (250, 246, 230)),
                                  ("ellipse", (0.21, 0.4, 0.25, 0.6), (250, 246, 230))]),
    ("badger", "noto", "1f9a1", None),
    ("jaguar", "art", "jaguar.jpg", None),
    ("hazel dormouse", "noto", "1f401", [("colour", (140, 75, 10), (252, 200, 100))]),
    ("chamois", "noto", "1f410", [("colour", (60, 40, 20), (205, 155, 95)),
                                  ("tint", (0.0, 0.0, 0.35, 0.35), (30, 20, 10), 0.5)]),
    ("ferret", "tux", "mammals/ferret.png", None),
    ("cow", "noto", "1f404", None),
    ("house finch", "art", "sparrow.jpg", [("tint", (0.55, 0.0, 1.0, 0.55), (220, 30, 40), 0.7)]),
    ("shrew", "noto", "1f401", [("colour", (40, 30, 25), (160, 130, 110)),
                                ("stretch", 1.2, 0.85)]),
    ("donkey", "noto", "1facf", None),
    ("kangaroo", "noto", "1f998", None),
    ("bison", "noto", "1f9ac", None),
    ("dromedary", "noto", "1f42a", None),
    ("antelope", "art", "antelope.jpg", None),
    ("gorilla", "noto", "1f98d", None),
    ("pony", "art", "pony.jpg", None),
    ("gazelle", "art", "antelope.jpg", [("colour", (110, 70, 30), (245, 210, 150)),
                                        ("bands", (60, 35, 15), 1, 0.05, (0.25, 0.42, 0.75, 0.55), False),
                                        ("mirror",)]),
    ("eagle owl", "noto", "1f989", None),
    ("lynx", "noto", "1f408", [("colour", (105, 85, 55), (235, 210, 165)),
                               ("spots", (70, 50, 30), 18, 0.015, (0.3, 0.35, 0.95, 0.9)),
                               ("ellipse", (0.08, -0.04, 0.16, 0.12), (30, 25, 20)),
                               ("ellipse", (0.3, -0.04, 0.38, 0.12), (30, 25, 20))]),
    ("thorny devil", "noto", "1f98e", [("colour", (130, 60, 20), (245, 180, 90)),
                                       ("spots", (90, 40, 15), 40, 0.018, (0.05, 0.05, 0.95, 0.95))]),
    ("eland", "art", "antelope.jpg", [("colour", (100, 70, 40), (225, 190, 140)),
                                      ("bands", (250, 245, 235), 5, 0.015, (0.3, 0.3, 0.7, 0.55), True),
                                      ("stretch", 1.1, 1.0)]),
    ("rat", "noto", "1f400", None),
    ("moose", "noto", "1face", None),
    ("octopus", "noto", "1f419", None),
    ("squirrel", "tux", "mammals/rodents/squirrel.png", None),
    ("porcupine", "noto", "1f994", [("colour", (35, 30, 25), (225, 215, 195)),
                                    ("stretch", 1.1, 1.15)]),
    ("alpaca", "art", "lama.jpg", [("colour", (120, 110, 100), (255, 250, 240)),
                                   ("mirror",)]),
    ("toad", "art", "toad.jpg", None),
    ("blue crab", "noto", "1f980", [("colour", (10, 40, 120), (110, 175, 245))]),
    ("iguana", "tux", "lizards/iguana.png", None),
    ("snake", "noto", "1f40d", None),
    ("eagle", "noto", "1f985", None),
    ("groundhog", "tux", "mammals/rodents/marmot.png", None),
    ("starfish", "art", "starfish.jpg", None),
    ("wolverine", "noto", "1f9a1", [("colour", (35, 22, 15), (170, 120, 80)),
                                    ("bands", (215, 170, 110), 1, 0.07, (0.2, 0.35, 0.9, 0.5), False)]),
    ("llama", "noto", "1f999", None),
    ("cat", "noto", "1f408", None),
    ("bunny", "noto", "1f430", None),
    ("wolf", "art", "wolf.jpg", None),
    ("wombat", "tux", "marsupials/wombat.png", None),
    ("hartebeest", "art", "antelope.jpg", [("colour", (100, 40, 20), (225, 135, 85)),
                                           ("stretch", 1.0, 1.1)]),
    ("hyena", "art", "hyena.jpg", None),
    ("bighorn sheep", "noto", "1f40f", None),
    ("zebu", "tux", "mammals/bovines/zebu.png", None),
    ("baboon", "clip", "mammals/contour_baboon.svg", [("colour", (75, 60, 35), (190, 160, 110))]),
    ("koala", "noto", "1f428", None),
    ("lovebird", "art", "parakeet.jpg", [("tint", (0.25, 0.0, 0.75, 0.35), (245, 90, 40), 0.75),
                                         ("mirror",)]),
    ("gemsbok", "art", "antelope.jpg", [("colour", (95, 95, 95), (230, 225, 215)),
                                        ("bands", (20, 20, 20), 1, 0.04, (0.25, 0.45, 0.75, 0.55), False),
                                        ("stretch", 1.05, 1.0)]),
    ("otter", "noto", "1f9a6", None),
    ("horse", "noto", "1f40e", None),
    ("coyote", "art", "wolf.jpg", [("colour", (110, 80, 40), (240, 210, 160)),
                                   ("mirror",)]),
    ("chameleon", "art", "chameleon.jpg", None),
    ("yak", "tux", "mammals/bovines/yak.png", None),
    ("peccary", "noto", "1f417", [("colour", (35, 35, 35), (150, 145, 140)),
                                  ("bands", (235, 235, 230), 1, 0.06, (0.5, 0.2, 0.6, 1.0), True)]),
    ("hamster", "art", "hamster.jpg", None),
    ("chinchilla", "noto", "1f401", [("colour", (85, 85, 95), (225, 225, 235)),
                                     ("stretch", 0.95, 1.1)]),
    ("chicken", "noto", "1f414", None),
    ("skunk", "noto", "1f9a8", None),
    ("possum", "art", "opossum.jpg", None),
    ("rooster", "noto", "1f413", None),
    ("bumble bee", "clip", "bugs/bee.svg", None),
    ("dung beetle", "noto", "1fab2", [("colour", (15, 12, 10), (120, 100, 80)),
                                      ("ellipse", (0.55, 0.55, 1.05, 1.05), (120, 80, 40))]),
    ("raccoon", "noto", "1f99d", None),
    ("puma", "noto", "1f408", [("colour", (125, 85, 40), (240, 200, 135))]),
    ("hedgehog", "noto", "1f994", None),
    ("platypus", "noto", "1f9ab", [("colour", (60, 40, 25), (170, 125, 85)),
                                   ("ellipse", (-0.1, 0.13, 0.22, 0.25), (55, 50, 45))]),
    ("budgerigar", "art", "parakeet.jpg", [("colour", (30, 110, 40), (190, 245, 120)),
                                           ("tint", (0.25, 0.0, 0.75, 0.3), (250, 230, 60), 0.8),
                                           ("bands", (25, 25, 25), 4, 0.012, (0.3, 0.32, 0.7, 0.5), False)]),
    ("walrus", "noto", "1f9ad", [("colour", (95, 55, 35), (215, 160, 120)),
                                 ("ellipse", (0.14, 0.42, 0.2, 0.78), (250, 248, 235)),
                                 ("ellipse", (0.24, 0.42, 0.3, 0.78), (250, 248, 235))]),
    ("mountain goat", "tux", "mammals/bovines/mountaingoat.png", None),
    ("whale", "noto", "1f40b", None),
    ("beaver", "noto", "1f9ab", None),
    ("green parakeet", "art", "parakeet.jpg", None),
    ("muskrat", "noto", "1f400", [("colour", (60, 35, 20), (175, 125, 85))]),
    ("reindeer", "tux", "mammals/deer/caribou.png", None),
    ("tapir", "noto", "1f416", [("colour", (20, 20, 22), (90, 90, 95)),
                                ("bands", (245, 245, 240), 1, 0.3, (0.45, 0.0, 0.75, 1.0), True)]),
    ("clown fish", "tux", "fish/clownfish.png", None),
    ("lizard", "noto", "1f98e", None),
    ("alligator", "art", "alligator.jpg", None),
    ("elephant", "noto", "1f418", None),
    ("mole", "art", "mole.jpg", None),
    ("grizzly", "tux", "mammals/bears/bear.png", None),
    ("meerkat", "art", "gopher.jpg", [("colour", (120, 100, 75), (235, 220, 190)),
                                      ("stretch", 0.8, 1.15),
                                      ("bands", (90, 70, 50), 3, 0.02, (0.25, 0.5, 0.75, 0.75), False)]),
    ("silver fox", "art", "fox.jpg", [("colour", (20, 20, 28), (205, 205, 215))]),
    ("sheep", "noto", "1f411", None),
    ("seal", "noto", "1f9ad", None),
    ("jackal", "tux", "mammals/dogs/dingo.png", [("colour", (105, 70, 35), (230, 185, 125)),
                                                 ("tint", (0.3, 0.15, 0.75, 0.45), (35, 30, 30), 0.6)]),
    ("crow", "tux", "birds/crow.png", None),
    ("boar", "noto", "1f417", None),
    ("leopard", "noto", "1f406", None),
    ("sloth", "noto", "1f9a5", None),
    ("mandrill", "noto", "1f412", [("colour", (70, 65, 40), (185, 175, 120)),
                                   ("tint", (0.3, 0.2, 0.55, 0.45), (225, 40, 40), 0.75)]),
    ("newt", "noto", "1f98e", [("colour", (150, 50, 10), (255, 150, 70)),
                               ("spots", (30, 20, 15), 22, 0.015, (0.05, 0.05, 0.95, 0.95)),
                               ("stretch", 1.0, 0.85)]),
    ("mynah", "tux", "birds/blackbird.png", [("colour", (25, 20, 18), (120, 95, 70)),
                                              ("ellipse", (0.84, 0.06, 0.95, 0.16), (250, 210, 40))]),
    ("macaw", "noto", "1f99c", None),
    ("anteater", "art", "anteater.jpg", None),
    ("pig", "noto", "1f416", None),
    ("crocodile", "noto", "1f40a", None),
    ("penguin", "noto", "1f427", None),
    ("frog", "tux", "amphibians/frog.png", None),
    ("okapi", "art", "donkey.jpg", [("colour", (45, 20, 20), (150, 80, 60)),
                                    ("bands", (250, 245, 240), 5, 0.025, (0.0, 0.6, 1.0, 0.95), False)]),
    ("capybara", "tux", "mammals/rodents/capybara.png", None),
    ("turtle", "clip", "turtle_jurgen_gaeremyn_01.svg", None),
    ("shark", "noto", "1f988", None),
    ("duck", "noto", "1f986", None),
    ("swan", "noto", "1f9a2", None),
    ("snowy owl", "tux", "birds/owl.png", None),
    ("salamander", "art", "salamander.jpg", None),
    ("seahorse", "clip", "fish/seahorse.svg", None),
    ("scorpion", "noto", "1f982", None),
    ("peacock", "noto", "1f99a", None),
    ("arctic fox", "art", "fox.jpg", [("colour", (140, 145, 160), (255, 255, 255)),
                                      ("mirror",)]),
    ("butterfly", "noto", "1f98b", None),
    ("ladybug", "noto", "1f41e", None),
    ("ostrich", "tux", "birds/ostrich.png", None),
    ("flamingo", "noto", "1f9a9", None),
    ("woodpecker", "art", "sparrow.jpg", [("colour", (20, 20, 20), (250, 250, 250)),
                                          ("tint", (0.6, 0.0, 0.9, 0.25), (220, 20, 30), 0.85),
                                          ("stretch", 0.9, 1.1)]),
    ("cockatoo", "art", "parakeet.jpg", [("colour", (170, 170, 165), (255, 255, 252)),
                                         ("tint", (0.2, 0.0, 0.7, 0.18), (250, 215, 40), 0.85)]),
    ("turkey", "noto", "1f983", None),
    ("goose", "noto", "1fabf", None),
    ("hummingbird", "art", "hummingbird.jpg", None),
    ("toucan", "tux", "birds/tucan.png", None),
    ("goldfish", "clip", "fish/pescetto_arancione_archi_01.svg", None),
    ("snail", "noto", "1f40c", None),
    ("dolphin", "noto", "1f42c", None),
    ("shrimp", "noto", "1f990", None),
    ("bongo", "art", "antelope.jpg", [("colour", (90, 25, 10), (215, 95, 45)),
                                      ("bands", (252, 248, 240), 7, 0.012, (0.25, 0.32, 0.75, 0.58), True),
                                      ("mirror",)]),
    ("echidna", "clip", "mammals/echidna_01.svg", None),
    ("galago", "noto", "1f412", [("colour", (95, 90, 85), (230, 225, 215)),
                                 ("stretch", 0.9, 1.0)]),
    ("pelican", "tux", "birds/pelican.png", None),
    ("hare", "tux", "mammals/rodents/rabbit-2.png", [("colour", (80, 60, 40), (215, 180, 135)),
                                                     ("tint", (0.0, 0.0, 0.45, 0.15), (25, 20, 15), 0.8)]),
    ("barracuda", "noto", "1f41f", [("colour", (60, 70, 80), (220, 228, 235)),
                                    ("stretch", 1.7, 0.7),
                                    ("bands", (50, 60, 70), 6, 0.02, (0.2, 0.1, 0.8, 0.5), True)]),
    ("bee", "art", "bee.jpg", None),
    ("cuckoo", "tux", "birds/cuckoo.png", None),
    ("killer whale", "tux", "mammals/aquatic/orca.png", None),
    ("seagull", "tux", "birds/seagull.png", None),
    ("ray", "art", "ray.jpg", None),
    ("piranha", "art", "piranha.jpg", None),
    ("komodo dragon", "noto", "1f98e", [("colour", (50, 45, 40), (180, 165, 140)),
                                        ("stretch", 1.25, 0.9)]),
    ("manatee", "noto", "1f9ad", [("colour", (85, 90, 95), (195, 200, 205)),
                                  ("stretch", 1.15, 0.95), ("mirror",)]),
    ("vulture", "tux", "birds/vulture.png", None),
    ("jellyfish", "noto", "1fabc", None),
    ("egret", "tux", "birds/heron_greatblue.png", [("colour", (150, 150, 150), (255, 255, 255))]),
    ("sea urchin", "drawn", "sea urchin", None),
    ("triggerfish", "noto", "1f420", [("colour", (30, 60, 90), (120, 220, 210)),
                                      ("tint", (0.0, 0.6, 1.0, 1.0), (250, 220, 60), 0.6)]),
    ("caterpillar", "noto", "1f41b", None),
    ("fly", "noto", "1fab0", None),
    ("grasshopper", "tux", "insects/grasshopper.png", None),
    ("cetonia aurata", "noto", "1fab2", None),
    ("blue jay", "art", "jay.jpg", [("colour", (15, 45, 130), (215, 232, 255))]),
    ("hawk", "noto", "1f985", [("colour", (80, 45, 20), (235, 195, 150)),
                               ("mirror",)]),
    ("sea lion", "tux", "mammals/aquatic/sea_lion.png", None),
    ("lark", "tux", "birds/lark.png", None),
    ("bittern", "tux", "birds/heron_greatblue.png", [("colour", (70, 45, 25), (225, 190, 140)),
                                                      ("bands", (60, 40, 20), 6, 0.012, (0.2, 0.2, 0.8, 0.8), True),
                                                      ("mirror",)]),
    ("guppy", "noto", "1f41f", [("colour", (60, 80, 90), (200, 220, 225)),
                                ("tint", (0.6, 0.0, 1.0, 1.0), (250, 120, 30), 0.75),
                                ("stretch", 0.9, 0.9)]),
    ("mosquito", "noto", "1f99f", None),
]


def bounds_box(img, box):
    x0, y0, x1, y1 = img.getbbox() or (0, 0, img.width, img.height)
    w, h = x1 - x0, y1 - y0
    return (x0 + box[0] * w, y0 + box[1] * h, x0 + box[2] * w, y0 + box[3] * h)


def op_colour(img, dark, light):
    grey = ImageOps.grayscale(img)
    ramp = ImageOps.colorize(grey, dark, light).convert("RGBA")
    ramp.putalpha(img.getchannel("A"))
    return ramp


def op_tint(img, box, colour, strength):
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rectangle(bounds_box(img, box), fill=int(255 * strength))
    mask = mask.filter(ImageFilter.GaussianBlur(img.width / 60))
    layer = Image.new("RGBA", img.size, colour + (255,))
    out = Image.composite(layer, img, mask)
    out.putalpha(img.getchannel("A"))
    return out


def op_marks(img, shapes, colour):
    """Draws shapes, keeping only what falls on the drawing."""
    marks = Image.new("L", img.size, 0)
    draw = ImageDraw.Draw(marks)
    for shape in shapes:
        shape(draw)
    alpha = img.getchannel("A")
    marks = Image.composite(marks, Image.new("L", img.size, 0), alpha.point(lambda a: 255 if a > 128 else 0))
    layer = Image.new("RGBA", img.size, colour + (255,))
    out = Image.composite(layer, img, marks)
    out.putalpha(alpha)
    return out


def op_spots(img, colour, count, radius, box, rng):
    x0, y0, x1, y1 = bounds_box(img, box)
    r = radius * img.width
    spots = []
    for _ in range(count):
        cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
        rr = r * rng.uniform(0.7, 1.3)
        spots.append(lambda d, cx=cx, cy=cy, rr=rr: d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=255))
    return op_marks(img, spots, colour)


def op_bands(img, colour, count, width, box, vertical):
    x0, y0, x1, y1 = bounds_box(img, box)
    w = max(1.0, width * img.width)
    bands = []
    for k in range(count):
        t = (k + 0.5) / count
        if vertical:
            x = x0 + t * (x1 - x0)
            bands.append(lambda d, x=x: d.rectangle((x - w / 2, y0, x + w / 2, y1), fill=255))
        else:
            y = y0 + t * (y1 - y0)
            bands.append(lambda d, y=y: d.rectangle((x0, y - w / 2, x1, y + w / 2), fill=255))
    return op_marks(img, bands, colour)


def op_ellipse(img, box, colour):
    draw = ImageDraw.Draw(img)
    draw.ellipse(bounds_box(img, box), fill=colour + (255,))
    return img


def op_stretch(img, sx, sy):
    w, h = max(1, round(img.width * sx)), max(1, round(img.height * sy))
    return img.resize((w, h), Image.LANCZOS)


def apply(img, recipe, name):
    # Each made picture has its own random stream, so one recipe's change moves no other picture.
    rng = random.Random(int(hashlib.sha256(name.encode()).hexdigest()[:12], 16))
    for step in recipe:
        op, args = step[0], step[1:]
        # Shapes may reach past the drawing (a beak, tusks): give them room first.
        pad = img.width // 6
        img = ImageOps.expand(img, border=pad, fill=(0, 0, 0, 0))
        if op == "colour":
            img = op_colour(img, *args)
        elif op == "tint":
            img = op_tint(img, *args)
        elif op == "spots":
            img = op_spots(img, *args, rng)
        elif op == "bands":
            img = op_bands(img, *args)
        elif op == "ellipse":
            img = op_ellipse(img, *args)
        elif op == "stretch":
            img = op_stretch(img, *args)
        elif op == "mirror":
            img = ImageOps.mirror(img)
        else:
            sys.exit("unknown step %r for %s" % (op, name))
        img = img.crop(img.getbbox())
    return img


def draw_sea_urchin():
    """A purple urchin: a round test with a ring of spines, drawn from shapes."""
    import math
    img = Image.new("RGBA", (400, 400), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx = cy = 200
    for k in range(48):
        a = 2 * math.pi * k / 48
        length = 175 if k % 2 == 0 else 150
        d.line((cx, cy, cx + length * math.cos(a), cy + length * math.sin(a)), fill=(70, 20, 90, 255), width=7)
    d.ellipse((cx - 95, cy - 95, cx + 95, cy + 95), fill=(110, 40, 140, 255))
    d.ellipse((cx - 70, cy - 80, cx + 40, cy + 10), fill=(150, 80, 180, 255))
    for k in range(5):
        a = 2 * math.pi * k / 5 - math.pi / 2
        d.line((cx, cy, cx + 90 * math.cos(a), cy + 90 * math.sin(a)), fill=(80, 25, 105, 255), width=5)
    return img


def render_noto(font, ref):
    text = "".join(chr(int(cp, 16)) for cp in ref.split("-"))
    canvas = Image.new("RGBA", (400, 400), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((20, 20), text, font=font, embedded_color=True)
    box = canvas.getbbox()
    # A lone glyph box (the font's "missing" square) is grey; real emoji are coloured.
    if box is None or len(canvas.crop(box).convert("RGB").getcolors(1 << 16) or []) < 8:
        sys.exit("the emoji font lacks " + ref)
    return canvas


def without_white_background(img):
    """The cartoons are drawn on white: what white touches the edge becomes transparent."""
    rgb = img.convert("RGB")
    key = (255, 0, 255)
    for corner in [(0, 0), (rgb.width - 1, 0), (0, rgb.height - 1), (rgb.width - 1, rgb.height - 1)]:
        if sum(rgb.getpixel(corner)) > 3 * 225:
            ImageDraw.floodfill(rgb, corner, key, thresh=60)
    out = img.convert("RGBA")
    px, po = rgb.load(), out.load()
    for y in range(rgb.height):
        for x in range(rgb.width):
            if px[x, y] == key:
                po[x, y] = (255, 255, 255, 0)
    # Soften the cut so the JPEG's fringe does not show as a white halo.
    alpha = out.getchannel("A").filter(ImageFilter.MinFilter(3)).filter(ImageFilter.GaussianBlur(0.8))
    out.putalpha(alpha)
    return out


def load(source, ref, font):
    if source == "noto":
        img = render_noto(font, ref)
    elif source == "drawn":
        img = draw_sea_urchin()
    else:
        path = ROOTS[source] + ref
        if path.endswith(".svg"):
            img = Image.open(io.BytesIO(cairosvg.svg2png(url=path, output_width=900)))
        else:
            img = Image.open(path)
        img = img.convert("RGBA")
        if source == "art":
            img = without_white_background(img)
    return img.crop(img.getbbox())


def framed(img):
    inner = SIZE - 2 * MARGIN
    scale = inner / max(img.width, img.height)
    img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
    picture = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    picture.paste(img, ((SIZE - img.width) // 2, (SIZE - img.height) // 2), img)
    return picture


def write_licence_files(root, out_dir):
    """The licence texts beside the pictures, and the Tux Paint stamps the pictures were made
    from (GPL-2+ asks for the source of what we ship: the stamps and this tool)."""
    shutil.copyfile("/usr/share/common-licenses/GPL-2", os.path.join(out_dir, "GPL-2.txt"))
    with open(os.path.join(out_dir, "CC-BY-SA-3.0.txt"), "w", encoding="utf-8") as f:
        f.write(CC_BY_SA_NOTICE)
    sources = os.path.join(root, "assets", "sources", "pictures", "tuxpaint")
    shutil.rmtree(sources, ignore_errors=True)
    for _name, source, ref, _recipe in ROWS:
        if source == "tux":
            os.makedirs(os.path.dirname(os.path.join(sources, ref)), exist_ok=True)
            shutil.copyfile(ROOTS["tux"] + ref, os.path.join(sources, ref))


def write_table(path, answers):
    lines = [
        "# Pictures of the picture-answer level",
        "",
        "Made by `tools/make_pictures.py` from Debian's free picture sets; see the tool for how a",
        "made picture is drawn. Licences and authors are listed in `assets/LICENSES.md`.",
        "",
        "| row | answer | picture | source | licence | kind |",
        "|---|---|---|---|---|---|",
    ]
    for k, (name, source, ref, recipe) in enumerate(ROWS):
        kind = "made" if recipe or source == "drawn" else "exact"
        licence = "same as the game's code" if source == "drawn" else LICENCES[source]
        shown = "drawn from shapes" if source == "drawn" else "%s `%s`" % (source, ref)
        lines.append("| %d | %s | `pic/%s.png` | %s | %s | %s |" % (k + 1, answers[k], name, shown, licence, kind))
    exact = sum(1 for r in ROWS if not r[3] and r[1] != "drawn")
    lines += ["", "%d rows exact, %d made." % (exact, len(ROWS) - exact), ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def contact_sheet(pictures, path):
    label_font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)
    cell, cols = 170, 10
    rows = (len(pictures) + cols - 1) // cols
    sheet = Image.new("RGB", (cell * cols, cell * rows), (214, 220, 228))
    draw = ImageDraw.Draw(sheet)
    for k, (name, kind, picture) in enumerate(pictures):
        x, y = (k % cols) * cell, (k // cols) * cell
        thumb = picture.resize((140, 140), Image.LANCZOS)
        sheet.paste(thumb, (x + 15, y + 2), thumb)
        draw.text((x + 4, y + 146), ("%d %s%s" % (k + 1, name, " *" if kind == "made" else ""))[:22],
                  font=label_font, fill=(20, 20, 20))
    sheet.save(path)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out_dir = os.path.join(root, "assets", "resources", "pic")
    answers = [" ".join(a.split()) for a in json.load(open(os.path.join(root, "assets", "resources", "answers",
                                                                          "english.json"), encoding="utf-8"))]
    if len(ROWS) != len(answers):
        sys.exit("expected %d rows, have %d" % (len(answers), len(ROWS)))
    # A picture is named by its row's answer, with a space for a hyphen ("eagle owl").
    for k, row in enumerate(ROWS):
        if row[0] != answers[k].replace("-", " "):
            sys.exit("row %d is %r, the answer table says %r" % (k + 1, row[0], answers[k]))
    font = ImageFont.truetype(FONT, 109)
    os.makedirs(out_dir, exist_ok=True)
    for stale in os.listdir(out_dir):
        if stale.endswith(".png") and stale[:-4] not in {r[0] for r in ROWS}:
            os.remove(os.path.join(out_dir, stale))
    pictures = []
    for name, source, ref, recipe in ROWS:
        img = load(source, ref, font)
        if recipe:
            img = apply(img, recipe, name)
        picture = framed(img)
        pictures.append((name, "made" if recipe or source == "drawn" else "exact", picture))
        # A 256-colour palette keeps the 200 pictures small.
        picture.quantize(256, method=Image.FASTOCTREE).save(os.path.join(out_dir, name + ".png"), optimize=True)
    write_licence_files(root, out_dir)
    write_table(os.path.join(root, "docs", "PICTURES.md"), answers)
    if "--sheet" in sys.argv:
        contact_sheet(pictures, sys.argv[sys.argv.index("--sheet") + 1])
    print("wrote %d pictures to %s" % (len(ROWS), out_dir))


if __name__ == "__main__":
    main()
