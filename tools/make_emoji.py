#!/usr/bin/env python3
"""Makes the pictures of the emoji riddles and of the picture-quiz menus.

Writes, under assets/resources/:
- emoji/tables.json: {"level_emoji_1_4": [200 names], "level_emoji_2_3": [200 names]}; entry
  k-1 of each list is the first or second picture of the riddle of level k, whose answer is row
  k-1 of the English answer table. A name is an emoji's code points in lower-case hex joined by
  "-" (at most two), or a plain word for a thing that has no emoji of its own.
- emoji/<name>.png for every distinct name of both tables (384 x 384, transparent).
- flags/<Language>.png: the flag of each language's main country (256 x 256, transparent).
- picturequiz/default.png: the neutral "?" card of a picture directory nobody has solved yet.

Emoji come from Noto Color Emoji (SIL Open Font License 1.1). Its colour glyphs are bitmaps
of about 136 x 128 pixels, so every picture is the glyph cropped to its ink and scaled up with
a Lanczos filter and a light unsharp mask; the level shows each at about 360 px. The things
without an emoji ("table", "kettle", "lime", "comb") and the "?" card are drawn here with
four times supersampling.

Each riddle pair shows its animal's look (the animal or its closest relative) and a telling
feature or home, never text. A few rows are kept as they always were and hint at nothing
(see KEPT below).

Needs the Debian packages python3-pil, fonts-noto-color-emoji and fonts-dejavu-core (only to
run this tool; the build and the game never do). Run it with the system python3 from anywhere;
the output is the same on every run with the same package versions.

    /usr/bin/python3 tools/make_emoji.py
"""
import json
import math
import os
import re
import shutil
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_STRIKE = 109        # the font's one bitmap size
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PICTURE = 384             # edge of an emoji picture
PICTURE_MARGIN = 16
FLAG = 256
FLAG_MARGIN = 8
CARD = 320                # the "?" card, as large as a directory picture
SUPER = 4                 # supersampling of drawn pictures

AU, CN, IN, TH, BR, MG = "1f1e6-1f1fa", "1f1e8-1f1f3", "1f1ee-1f1f3", "1f1f9-1f1ed", "1f1e7-1f1f7", "1f1f2-1f1ec"

# Row n-1 holds level n: (English answer, first picture, second picture).
RIDDLES = [
    ("tiger", "1f987", "1f468"),
    ("quail", "1f30a", "1f434"),
    ("bear", "1f914", "1f3de"),
    ("orangutan", "2600", "1f453"),
    ("dog", "1f415", "1f9b4"),                   # dog, bone
    ("golden conure", "1f99c", "1fa99"),         # parrot, gold
    ("deer", "1f98c", "table"),
    ("lion", "1f981", "1f451"),                  # lion, crown: king of the animals
    ("bearded dragon", "1f98e", "1f9d4"),        # lizard, bearded man
    ("poison dart frog", "1f438", "2620"),       # frog, poison
    ("salmon", "table", "1f41f"),
    ("lobster", "1f99e", "1f30a"),
    ("pigeon", "1f54a", "1f3d9"),                # dove, city
    ("siamese cat", "1f408", TH),                # cat, Thailand (Siam)
    ("ant", "1f41c", "1f4aa"),                   # ant, strength
    ("panda", "1f43c", "1f38d"),                 # panda, bamboo
    ("monkey", "1f412", "1f34c"),                # monkey, banana
    ("galapagos tortoise", "1f422", "1f3dd"),    # tortoise, island
    ("giraffe", "1f992", "1f333"),               # giraffe, tall tree
    ("armadillo", "1f6e1", "26bd"),              # armour, rolls into a ball
    ("zebra", "1f993", "1f30d"),                 # zebra, Africa
    ("cheetah", "1f406", "1f3ce"),               # big cat, racing car
    ("guinea pig", "1f439", "1f437"),            # small rodent, pig
    ("cobra", "1f40d", "1fa88"),                 # snake, charmer's flute
    ("rabbit", "1f407", "1f955"),                # rabbit, carrot
    ("camel", "1f42b", "1f3dc"),                 # two humps, desert
    ("mouse", "1f401", "1f5b1"),                 # mouse, computer mouse
    ("mountain bluebird", "1f426", "1f3d4"),     # blue bird, mountain
    ("puffin", "1f99c", "1f30a"),                # "sea parrot"
    ("polar bear", "1f43b", "2744"),             # bear, snow
    ("red panda", "1f43c", "1f534"),             # panda, red
    ("fox", "1f98a", "1f414"),                   # fox, hen
    ("rhino", "1f98f", "1f30d"),                 # rhino, Africa
    ("goat", "1f410", "1f9c0"),                  # goat, cheese
    ("lemur", "1f412", MG),                      # primate, Madagascar
    ("ocelot", "1f408", "1f406"),                # a cat that looks like a leopard
    ("hippo", "1f99b", "1f434"),                 # hippo, "river horse"
    ("chimpanzee", "1f435", "1f9e0"),            # ape, clever
    ("prairie dog", "1f43f", "1f415"),           # ground squirrel, dog
    ("burrowing owl", "butter", "1f989"),
    ("coati", "1f99d", "1f443"),                 # raccoon's relative, long nose
    ("chipmunk", "1f43f", "1f330"),              # chipmunk, nut
    ("bat", "1f987", "1f319"),                   # bat, night
    ("black panther", "1f406", "26ab"),          # big cat, black
    ("weasel", "1f328", "1f3c4"),
    ("warthog", "1f417", "1f30d"),               # wild pig, Africa
    ("badger", "kettle", "1f9a1"),
    ("jaguar", "1f406", "1f30e"),                # big cat, the Americas
    ("hazel dormouse", "1f401", "1f330"),        # mouse, hazelnut
    ("chamois", "1f410", "comb"),
    ("ferret", "1f9a6", "1f3e1"),                # weasel-like, pet at home
    ("cow", "1f404", "1f95b"),                   # cow, milk
    ("house finch", "1f426", "1f3e0"),           # small bird, house
    ("shrew", "1f401", "1f41b"),                 # mouse-like, eats bugs
    ("donkey", "1facf", "1f955"),                # donkey, carrot
    ("kangaroo", "1f998", AU),                   # kangaroo, Australia
    ("bison", "1f9ac", "1f30e"),                 # bison, the Americas
    ("dromedary", "1f42a", "261d"),              # camel, one hump
    ("antelope", "1f98c", "1f30d"),              # antelope, Africa
    ("gorilla", "1f98d", "1f4aa"),               # gorilla, strength
    ("pony", "1f40e", "1f90f"),                  # horse, small
    ("gazelle", "1f98c", "1f4a8"),               # antelope, fast
    ("eagle-owl", "1f985", "1f989"),             # eagle, owl
    ("lynx", "1f408", "1f442"),                  # wild cat, tufted ears
    ("thorny devil", "1f98e", "1f608"),          # lizard, horned devil
    ("eland", "1f98c", "1f402"),                 # antelope as big as an ox
    ("rat", "1f400", "1f9c0"),                   # rat, cheese
    ("moose", "1face", "1f332"),                 # moose, northern forest
    ("octopus", "1f419", "1f30a"),               # octopus, sea
    ("squirrel", "1f43f", "1f333"),              # squirrel, tree
    ("porcupine", "1f994", "1faa1"),             # spiny animal, needle quills
    ("alpaca", "1f999", "1f9e3"),                # llama-like, woollen scarf
    ("toad", "1f438", "1f344"),                  # frog, toadstool
    ("blue crab", "1f980", "1f1f5-1f1f9"),
    ("iguana", "1f98e", "1f334"),                # lizard, tropics
    ("snake", "1f40d", "1f445"),                 # snake, flicking tongue
    ("eagle", "1f985", "26f0"),                  # eagle, mountain
    ("groundhog", "1f9ab", "1f573"),             # marmot-like, burrow
    ("starfish", "2b50", "1f30a"),               # star, sea
    ("wolverine", "1f9a1", "1f356"),             # badger-like glutton, meat
    ("llama", "1f999", "1f3d4"),                 # llama, Andes
    ("cat", "1f408", "1f401"),                   # cat, mouse
    ("bunny", "1f430", "1f95a"),                 # rabbit, Easter egg
    ("wolf", "1f43a", "1f315"),                  # wolf, full moon
    ("wombat", "1f43b", AU),                     # bear-like, Australia
    ("hartebeest", "1f98c", "2764"),             # antelope, heart-shaped horns
    ("hyena", "1f43a", "1f602"),                 # dog-like, laughing
    ("bighorn sheep", "1f40f", "26f0"),          # ram, mountain
    ("zebu", "1f402", IN),                       # ox, India
    ("baboon", "1f412", "1f351"),                # monkey, red bottom
    ("koala", "lime", "1f428"),
    ("lovebird", "1f99c", "2764"),               # parrot, love
    ("gemsbok", "1f98c", "2694"),                # antelope, sabre horns
    ("otter", "1f9a6", "1f41f"),                 # otter, fish
    ("horse", "1f40e", "1f3c7"),                 # horse, racing
    ("coyote", "1f43a", "1f335"),                # wolf-like, cactus desert
    ("chameleon", "1f98e", "1f308"),             # lizard, changing colours
    ("yak", "butter", "1f403"),
    ("peccary", "1f417", "1f30e"),               # wild pig, the Americas
    ("hamster", "1f439", "1f33b"),               # hamster, sunflower seeds
    ("chinchilla", "1f42d", "1f3d4"),            # rodent, Andes
    ("chicken", "1f414", "1f423"),               # hen, chick
    ("skunk", "1f9a8", "1f922"),                 # skunk, smell
    ("possum", "1f400", "1f635"),                # rat-like, plays dead
    ("rooster", "1f413", "1f305"),               # rooster, sunrise
    ("bumble bee", "1f41d", "1f33c"),            # bee, blossom
    ("dung beetle", "1fab2", "1f4a9"),           # beetle, dung
    ("raccoon", "1f99d", "1f5d1"),               # raccoon, rubbish bin
    ("puma", "1f981", "26f0"),                   # "mountain lion"
    ("hedgehog", "1f994", "1f34e"),              # hedgehog, apple
    ("platypus", "1f986", "1f9ab"),              # duck's bill, beaver's body
    ("budgerigar", "1f99c", AU),                 # parrot, Australia
    ("walrus", "1f9ad", "1f9b7"),                # seal, tusks
    ("mountain goat", "1f410", "1f3d4"),         # goat, snowy mountain
    ("whale", "1f40b", "1f30a"),                 # whale, sea
    ("beaver", "1f9ab", "1fab5"),                # beaver, wood
    ("green parakeet", "1f99c", "1f49a"),        # parrot, green
    ("muskrat", "1f400", "1f30a"),               # rat, water
    ("reindeer", "1f98c", "1f385"),              # deer, Father Christmas
    ("tapir", "1f416", "1f418"),                 # pig-like, short trunk
    ("clown fish", "1f420", "1f921"),            # tropical fish, clown
    ("lizard", "1f98e", "1faa8"),                # lizard, rock
    ("alligator", "1f40a", "1f30e"),             # crocodile, the Americas
    ("elephant", "1f418", "1f95c"),              # elephant, peanuts
    ("mole", "1f401", "26cf"),                   # small digger, pick
    ("grizzly", "1f43b", "1f41f"),               # bear, catches salmon
    ("meerkat", "1f43f", "1f9cd"),               # small burrower, standing up
    ("silver fox", "1f98a", "1fa76"),            # fox, grey
    ("sheep", "1f411", "1f9f6"),                 # sheep, wool
    ("seal", "1f9ad", "1f9ca"),                  # seal, ice
    ("jackal", "1f98a", "1f3dc"),                # fox-like, desert
    ("crow", "1f426", "1f5a4"),                  # bird, black
    ("boar", "1f417", "1f332"),                  # wild pig, forest
    ("leopard", "1f406", "1f333"),               # leopard, rests in trees
    ("sloth", "1f9a5", "1f40c"),                 # sloth, slow
    ("mandrill", "1f412", "1f3a8"),              # monkey, colourful face
    ("newt", "1f98e", "1f4a7"),                  # small lizard-like, water
    ("mynah", "1f426", "1f5e3"),                 # bird, talks
    ("macaw", "1f99c", "1f334"),                 # parrot, tropics
    ("anteater", "1f41c", "1f445"),              # ants, long tongue
    ("pig", "1f416", "1f43d"),                   # pig, snout
    ("crocodile", "1f40a", "1f62d"),             # crocodile, tears
    ("penguin", "1f427", "1f935"),               # penguin, dinner jacket
    ("frog", "1f438", "1fab0"),                  # frog, fly
    ("okapi", "1f992", "1f993"),                 # giraffe's relative, zebra stripes
    ("capybara", "1f439", "1f6c0"),              # big rodent, bath
    ("turtle", "1f422", "1f30a"),                # turtle, sea
    ("shark", "1f988", "1f3ca"),                 # shark, swimmer
    ("duck", "1f986", "1f35e"),                  # duck, bread
    ("swan", "1f9a2", "1fa70"),                  # swan, ballet
    ("snowy owl", "1f989", "2744"),              # owl, snow
    ("salamander", "1f98e", "1f525"),            # small lizard-like, fire
    ("seahorse", "1f40e", "1f30a"),              # "sea horse"
    ("scorpion", "1f982", "1f3dc"),              # scorpion, desert
    ("peacock", "1f99a", "1fab6"),               # peacock, feather
    ("arctic fox", "1f98a", "2744"),             # fox, snow
    ("butterfly", "1f98b", "1f337"),             # butterfly, flower
    ("ladybug", "1f41e", "1f340"),               # ladybird, lucky clover
    ("ostrich", "1f9a4", "1f3c3"),               # big flightless bird, runs
    ("flamingo", "1f9a9", "1fa77"),              # flamingo, pink
    ("woodpecker", "1f426", "1f528"),            # bird, hammering
    ("cockatoo", "1f99c", "1f90d"),              # parrot, white
    ("turkey", "1f983", "1f357"),                # turkey, roast leg
    ("goose", "1fabf", "1f95a"),                 # goose, egg
    ("hummingbird", "1f426", "1f33a"),           # bird, nectar flower
    ("toucan", "1f426", "1f34c"),                # bird, banana-sized beak
    ("goldfish", "1f41f", "1fa99"),              # fish, gold
    ("snail", "1f40c", "1f3e0"),                 # snail, carries its house
    ("dolphin", "1f42c", "1f60a"),               # dolphin, smile
    ("shrimp", "1f990", "1f364"),                # shrimp, fried shrimp
    ("bongo", "1f98c", "1f941"),                 # antelope, drum
    ("echidna", "1f994", AU),                    # spiny animal, Australia
    ("galago", "1f412", "1f440"),                # primate, big eyes
    ("pelican", "1f426", "1f41f"),               # bird, fish in its pouch
    ("hare", "1f407", "1f3c3"),                  # rabbit, runs fast
    ("barracuda", "1f41f", "1f5e1"),             # fish, blade-shaped
    ("bee", "1f41d", "1f36f"),                   # bee, honey
    ("cuckoo", "1f426", "1f570"),                # bird, cuckoo clock
    ("killer whale", "1f433", "1f52a"),          # whale, killer
    ("seagull", "1f54a", "1f3d6"),               # white bird, beach
    ("ray", "1f41f", "1fa81"),                   # fish, kite-shaped
    ("piranha", "1f41f", "1f9b7"),               # fish, teeth
    ("komodo dragon", "butter", "1f409"),
    ("manatee", "1f9ad", "1f42e"),               # seal-like, "sea cow"
    ("vulture", "1f985", "1f480"),               # bird of prey, carrion
    ("jellyfish", "1fabc", "1f30a"),             # jellyfish, sea
    ("egret", "1f9a9", "1f90d"),                 # wading bird, white
    ("sea urchin", "1f994", "1f30a"),            # "sea hedgehog"
    ("triggerfish", "1f420", "1f52b"),           # tropical fish, trigger
    ("caterpillar", "1f41b", "1f343"),           # caterpillar, leaf
    ("fly", "1fab0", "1f4a9"),                   # fly, dung
    ("grasshopper", "1f997", "1f33f"),           # cricket, grass
    ("cetonia aurata", "1fab2", "1f339"),        # beetle, rose
    ("blue jay", "1f426", "1f499"),              # bird, blue
    ("hawk", "1f985", "1f441"),                  # bird of prey, sharp eye
    ("sea lion", "lime", "1f9ad"),
    ("lark", "1f426", "1f3b6"),                  # bird, song
    ("bittern", "1f426", "1f33e"),               # bird, reeds
    ("guppy", "1f420", "1f90f"),                 # tropical fish, small
    ("mosquito", "270d", "231a"),
]

# Rows kept as the emoji quiz always had them, although they hint at nothing: whole rows
# (levels 1, 2, 3, 4, 45, 200) and single cells (table, level, picture).
KEPT_ROWS = {1, 2, 3, 4, 45, 200}
KEPT_CELLS = {("first", 11): "table", ("second", 7): "table", ("first", 40): "butter",
              ("first", 98): "butter", ("first", 183): "butter", ("first", 47): "kettle",
              ("first", 91): "lime", ("first", 196): "lime", ("second", 50): "comb",
              ("second", 74): "1f1f5-1f1f9"}

# The flag of each language's main country (regional-indicator pairs).
FLAGS = {
    "English": "1f1ec-1f1e7", "Vietnamese": "1f1fb-1f1f3", "Greek": "1f1ec-1f1f7",
    "Danish": "1f1e9-1f1f0", "Indonesian": "1f1ee-1f1e9", "Spanish": "1f1ea-1f1f8",
    "Italian": "1f1ee-1f1f9", "Korean": "1f1f0-1f1f7", "Malay": "1f1f2-1f1fe",
    "German": "1f1e9-1f1ea", "Dutch": "1f1f3-1f1f1", "Norwegian": "1f1f3-1f1f4",
    "Portuguese": "1f1f5-1f1f9", "Russian": "1f1f7-1f1fa", "Turkish": "1f1f9-1f1f7",
    "Finnish": "1f1eb-1f1ee", "French": "1f1eb-1f1f7", "Swedish": "1f1f8-1f1ea",
    "Japanese": "1f1ef-1f1f5", "Ukrainian": "1f1fa-1f1e6", "Chinese": "1f1e8-1f1f3",
    "Czech": "1f1e8-1f1ff", "Polish": "1f1f5-1f1f1", "Catalan": "1f1e6-1f1e9",
    "Croatian": "1f1ed-1f1f7", "Hindi": "1f1ee-1f1f3", "Hungarian": "1f1ed-1f1fa",
    "Romanian": "1f1f7-1f1f4", "Slovak": "1f1f8-1f1f0",
}

NAME = re.compile(r"^[0-9a-f]{4,5}(-[0-9a-f]{4,5})?$")


# ---- drawn things ----

def supersampled(edge, paint):
    big = Image.new("RGBA", (edge * SUPER, edge * SUPER), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), edge * SUPER)
    return big.resize((edge, edge), Image.LANCZOS)


def draw_table(d, s):
    """A wooden table seen from the front and a little above."""
    u = s / 96
    top, edge, leg, back = (196, 134, 82), (150, 96, 56), (132, 84, 48), (104, 66, 38)
    d.rectangle([22 * u, 42 * u, 28 * u, 80 * u], fill=back)       # back legs
    d.rectangle([68 * u, 42 * u, 74 * u, 80 * u], fill=back)
    d.polygon([(20 * u, 30 * u), (76 * u, 30 * u), (88 * u, 42 * u), (8 * u, 42 * u)], fill=top)
    d.rectangle([8 * u, 42 * u, 88 * u, 49 * u], fill=edge)
    d.rectangle([12 * u, 49 * u, 20 * u, 86 * u], fill=leg)          # front legs
    d.rectangle([76 * u, 49 * u, 84 * u, 86 * u], fill=leg)
    d.line([(24 * u, 35 * u), (70 * u, 35 * u)], fill=(214, 160, 110), width=max(1, int(1.5 * u)))


def draw_kettle(d, s):
    """A red enamel kettle with a spout, a lid knob and a handle."""
    u = s / 96
    body, shade, dark, steel = (214, 48, 49), (170, 30, 36), (44, 44, 52), (200, 204, 210)
    d.arc([28 * u, 10 * u, 70 * u, 50 * u], 180, 360, fill=dark, width=int(5 * u))  # handle
    d.polygon([(26 * u, 58 * u), (8 * u, 36 * u), (13 * u, 33 * u), (34 * u, 52 * u)], fill=shade)  # spout
    d.chord([18 * u, 28 * u, 80 * u, 96 * u], 180, 360, fill=body)
    d.rounded_rectangle([18 * u, 60 * u, 80 * u, 84 * u], radius=8 * u, fill=body)
    d.rectangle([16 * u, 82 * u, 82 * u, 86 * u], fill=shade)        # base
    d.ellipse([33 * u, 27 * u, 65 * u, 37 * u], fill=steel)          # lid
    d.ellipse([44 * u, 20 * u, 54 * u, 30 * u], fill=dark)           # knob
    d.ellipse([28 * u, 44 * u, 40 * u, 66 * u], fill=(236, 110, 104))  # shine


def draw_lime(d, s):
    """A lime cut in half: green rind, pale pith and juicy segments."""
    u = s / 96
    c, r = 48 * u, 42 * u
    d.ellipse([c - r, c - r, c + r, c + r], fill=(70, 140, 40))
    r2 = r - 5 * u
    d.ellipse([c - r2, c - r2, c + r2, c + r2], fill=(226, 240, 180))
    r3 = r2 - 3 * u
    d.ellipse([c - r3, c - r3, c + r3, c + r3], fill=(150, 200, 70))
    for k in range(10):
        a = 2 * math.pi * k / 10
        d.line([(c, c), (c + r3 * math.cos(a), c + r3 * math.sin(a))], fill=(226, 240, 180), width=int(2.4 * u))
    d.ellipse([c - 4 * u, c - 4 * u, c + 4 * u, c + 4 * u], fill=(226, 240, 180))


def draw_comb(d, s):
    """A hair comb: a rounded spine with a row of teeth, coarse on one side, fine on the other."""
    u = s / 96
    body, shade = (222, 140, 60), (186, 104, 36)
    d.rounded_rectangle([8 * u, 30 * u, 88 * u, 46 * u], radius=6 * u, fill=body)
    x = 12 * u
    while x < 84 * u:
        fine = x > 48 * u
        w = (2.2 if fine else 3.4) * u
        d.rounded_rectangle([x, 42 * u, x + w, 72 * u], radius=w / 2, fill=body)
        x += w + (1.6 if fine else 2.6) * u
    d.line([(14 * u, 35 * u), (82 * u, 35 * u)], fill=(240, 178, 110), width=int(2 * u))
    d.line([(10 * u, 45 * u), (86 * u, 45 * u)], fill=shade, width=int(1.5 * u))


def draw_card(d, s):
    """A neutral card with a question mark."""
    u = s / 96
    d.rounded_rectangle([6 * u, 6 * u, 90 * u, 90 * u], radius=12 * u, fill=(232, 234, 238),
                        outline=(176, 182, 192), width=int(3 * u))
    font = ImageFont.truetype(TEXT_FONT, int(60 * u))
    d.text((48 * u, 50 * u), "?", font=font, fill=(120, 128, 142), anchor="mm")


DRAWN = {"table": draw_table, "kettle": draw_kettle, "lime": draw_lime, "comb": draw_comb}
# Things with an emoji of their own but a plain-word name.
WORD_EMOJI = {"butter": "1f9c8"}


# ---- emoji ----

def emoji_text(name):
    return "".join(chr(int(h, 16)) for h in name.split("-"))


def render_emoji(font, name):
    """The emoji cropped to its ink; exits when the font has no colour glyph for it."""
    canvas = Image.new("RGBA", (420, 300), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((40, 40), emoji_text(name), font=font, embedded_color=True)
    box = canvas.getbbox()
    # The font's "missing" box is grey and narrow in colours; a sequence it cannot join shows
    # two glyphs side by side.
    if box is None or box[2] - box[0] > 160:
        sys.exit("Noto Color Emoji has no single glyph for " + name)
    glyph = canvas.crop(box)
    if len(glyph.convert("RGB").getcolors(1 << 16) or []) < 8:
        sys.exit("Noto Color Emoji has no colour glyph for " + name)
    return glyph


def fitted(glyph, edge, margin, sharpen):
    inner = edge - 2 * margin
    scale = inner / max(glyph.width, glyph.height)
    size = (max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale)))
    big = glyph.resize(size, Image.LANCZOS)
    if sharpen:
        # Sharpen colour only: the alpha edge stays the smooth one the filter made.
        alpha = big.getchannel("A")
        big = big.filter(ImageFilter.UnsharpMask(radius=2, percent=70, threshold=2))
        big.putalpha(alpha)
    out = Image.new("RGBA", (edge, edge), (0, 0, 0, 0))
    out.paste(big, ((edge - size[0]) // 2, (edge - size[1]) // 2), big)
    return out


def save(picture, path):
    # A 256-colour palette keeps the pictures small; emoji art has few colours.
    picture.quantize(256, method=Image.FASTOCTREE).save(path, optimize=True)


def picture_for(font, name):
    if name in DRAWN:
        return supersampled(PICTURE, DRAWN[name])
    return fitted(render_emoji(font, WORD_EMOJI.get(name, name)), PICTURE, PICTURE_MARGIN, True)


def check_tables(english):
    if len(RIDDLES) != 200:
        sys.exit("expected 200 riddles, have %d" % len(RIDDLES))
    for n, (answer, first, second) in enumerate(RIDDLES, start=1):
        if " ".join(english[n - 1].split()) != answer:
            sys.exit("level %d: the English answer is %r, the riddle is for %r" % (n, english[n - 1], answer))
        for side, name in (("first", first), ("second", second)):
            if not (NAME.match(name) or name in DRAWN or name in WORD_EMOJI):
                sys.exit("level %d: %r is not a picture name" % (n, name))
            kept = KEPT_CELLS.get((side, n))
            if kept is not None and kept != name:
                sys.exit("level %d: the %s picture must stay %r" % (n, side, kept))
            if kept is None and (name in DRAWN or name in WORD_EMOJI):
                sys.exit("level %d: %r is kept for its own rows" % (n, name))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    res = os.path.join(root, "assets", "resources")
    with open(os.path.join(res, "answers", "english.json"), encoding="utf-8") as f:
        english = json.load(f)
    check_tables(english)
    font = ImageFont.truetype(EMOJI_FONT, EMOJI_STRIKE)
    licence = os.path.join(res, "pic", "OFL.txt")

    emoji_dir = os.path.join(res, "emoji")
    os.makedirs(emoji_dir, exist_ok=True)
    tables = {"level_emoji_1_4": [r[1] for r in RIDDLES], "level_emoji_2_3": [r[2] for r in RIDDLES]}
    with open(os.path.join(emoji_dir, "tables.json"), "w", encoding="utf-8") as f:
        f.write("{\n")
        for i, (key, names) in enumerate(tables.items()):
            f.write('  "%s": [\n' % key)
            for row in range(0, len(names), 10):
                chunk = ", ".join('"%s"' % n for n in names[row:row + 10])
                f.write("    " + chunk + ("," if row + 10 < len(names) else "") + "\n")
            f.write("  ]" + ("," if i == 0 else "") + "\n")
        f.write("}\n")
    names = sorted(set(tables["level_emoji_1_4"]) | set(tables["level_emoji_2_3"]))
    for stale in os.listdir(emoji_dir):
        if stale.endswith(".png") and stale[:-4] not in names:
            os.remove(os.path.join(emoji_dir, stale))
    for name in names:
        save(picture_for(font, name), os.path.join(emoji_dir, name + ".png"))
    shutil.copyfile(licence, os.path.join(emoji_dir, "OFL.txt"))

    flag_dir = os.path.join(res, "flags")
    os.makedirs(flag_dir, exist_ok=True)
    for language, name in FLAGS.items():
        save(fitted(render_emoji(font, name), FLAG, FLAG_MARGIN, True), os.path.join(flag_dir, language + ".png"))
    shutil.copyfile(licence, os.path.join(flag_dir, "OFL.txt"))

    card_dir = os.path.join(res, "picturequiz")
    os.makedirs(card_dir, exist_ok=True)
    save(supersampled(CARD, draw_card), os.path.join(card_dir, "default.png"))
    print("wrote %d emoji pictures, %d flags and the default card" % (len(names), len(FLAGS)))


if __name__ == "__main__":
    main()
