#!/usr/bin/env python3
"""Makes the 200 pictures of the picture-answer level: assets/resources/pic/<name>.png.

Each picture is an emoji of Noto Color Emoji (SIL Open Font License 1.1) scaled onto a
transparent square; the game frames it on its own card. Animals that have no emoji of their
own show their closest relative, which is a stand-in until drawn pictures exist.

Needs the Debian packages python3-pil and fonts-noto-color-emoji (only to run this tool; the
build and the game never do). Run it with the system python3 from anywhere.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SIZE = 320          # edge of the shipped picture in pixels
MARGIN = 24

BIRD = "\U0001F426"
# (picture name, emoji, fallback when the font lacks the first choice)
PICTURES = [
    ("tiger", "\U0001F405"), ("quail", BIRD), ("bear", "\U0001F43B"), ("orangutan", "\U0001F9A7"),
    ("dog", "\U0001F415"), ("golden conure", "\U0001F99C"), ("deer", "\U0001F98C"), ("lion", "\U0001F981"),
    ("bearded dragon", "\U0001F98E"), ("poison dart frog", "\U0001F438"),
    ("salmon", "\U0001F41F"), ("lobster", "\U0001F99E"), ("pigeon", "\U0001F54A\uFE0F"), ("siamese cat", "\U0001F408"),
    ("ant", "\U0001F41C"), ("panda", "\U0001F43C"), ("monkey", "\U0001F412"), ("galapagos tortoise", "\U0001F422"),
    ("giraffe", "\U0001F992"), ("armadillo", "\U0001F994"),
    ("zebra", "\U0001F993"), ("cheetah", "\U0001F406"), ("guinea pig", "\U0001F439"), ("cobra", "\U0001F40D"),
    ("rabbit", "\U0001F407"), ("camel", "\U0001F42B"), ("mouse", "\U0001F401"), ("mountain bluebird", BIRD),
    ("puffin", BIRD), ("polar bear", "\U0001F43B\u200D\u2744\uFE0F"),
    ("red panda", "\U0001F99D"), ("fox", "\U0001F98A"), ("rhino", "\U0001F98F"), ("goat", "\U0001F410"),
    ("lemur", "\U0001F412"), ("ocelot", "\U0001F406"), ("hippo", "\U0001F99B"), ("chimpanzee", "\U0001F435"),
    ("prairie dog", "\U0001F43F\uFE0F"), ("burrowing owl", "\U0001F989"),
    ("coati", "\U0001F99D"), ("chipmunk", "\U0001F43F\uFE0F"), ("bat", "\U0001F987"), ("black panther", "\U0001F408\u200D\u2B1B"),
    ("weasel", "\U0001F9A6"), ("warthog", "\U0001F417"), ("badger", "\U0001F9A1"), ("jaguar", "\U0001F406"),
    ("hazel dormouse", "\U0001F401"), ("chamois", "\U0001F410"),
    ("ferret", "\U0001F9A6"), ("cow", "\U0001F404"), ("house finch", BIRD), ("shrew", "\U0001F401"),
    ("donkey", "\U0001FACF", "\U0001F434"), ("kangaroo", "\U0001F998"), ("bison", "\U0001F9AC"), ("dromedary", "\U0001F42A"),
    ("antelope", "\U0001F98C"), ("gorilla", "\U0001F98D"),
    ("pony", "\U0001F40E"), ("gazelle", "\U0001F98C"), ("eagle owl", "\U0001F989"), ("lynx", "\U0001F408"),
    ("thorny devil", "\U0001F98E"), ("eland", "\U0001F402"), ("rat", "\U0001F400"), ("moose", "\U0001FACE", "\U0001F98C"),
    ("octopus", "\U0001F419"), ("squirrel", "\U0001F43F\uFE0F"),
    ("porcupine", "\U0001F994"), ("alpaca", "\U0001F999"), ("toad", "\U0001F438"), ("blue crab", "\U0001F980"),
    ("iguana", "\U0001F98E"), ("snake", "\U0001F40D"), ("eagle", "\U0001F985"), ("groundhog", "\U0001F9AB"),
    ("starfish", "\u2B50"), ("wolverine", "\U0001F9A1"),
    ("llama", "\U0001F999"), ("cat", "\U0001F408"), ("bunny", "\U0001F430"), ("wolf", "\U0001F43A"),
    ("wombat", "\U0001F9AB"), ("hartebeest", "\U0001F98C"), ("hyena", "\U0001F43A"), ("bighorn sheep", "\U0001F40F"),
    ("zebu", "\U0001F402"), ("baboon", "\U0001F412"),
    ("koala", "\U0001F428"), ("lovebird", "\U0001F99C"), ("gemsbok", "\U0001F98C"), ("otter", "\U0001F9A6"),
    ("horse", "\U0001F40E"), ("coyote", "\U0001F43A"), ("chameleon", "\U0001F98E"), ("yak", "\U0001F403"),
    ("peccary", "\U0001F417"), ("hamster", "\U0001F439"),
    ("chinchilla", "\U0001F42D"), ("chicken", "\U0001F414"), ("skunk", "\U0001F9A8"), ("possum", "\U0001F400"),
    ("rooster", "\U0001F413"), ("bumble bee", "\U0001F41D"), ("dung beetle", "\U0001FAB2", "\U0001F41E"), ("raccoon", "\U0001F99D"),
    ("puma", "\U0001F406"), ("hedgehog", "\U0001F994"),
    ("platypus", "\U0001F9AB"), ("budgerigar", "\U0001F99C"), ("walrus", "\U0001F9AD"), ("mountain goat", "\U0001F410"),
    ("whale", "\U0001F40B"), ("beaver", "\U0001F9AB"), ("green parakeet", "\U0001F99C"), ("muskrat", "\U0001F400"),
    ("reindeer", "\U0001F98C"), ("tapir", "\U0001F416"),
    ("clown fish", "\U0001F420"), ("lizard", "\U0001F98E"), ("alligator", "\U0001F40A"), ("elephant", "\U0001F418"),
    ("mole", "\U0001F401"), ("grizzly", "\U0001F43B"), ("meerkat", "\U0001F43F\uFE0F"), ("silver fox", "\U0001F98A"),
    ("sheep", "\U0001F411"), ("seal", "\U0001F9AD"),
    ("jackal", "\U0001F98A"), ("crow", "\U0001F426\u200D\u2B1B", BIRD), ("boar", "\U0001F417"), ("leopard", "\U0001F406"),
    ("sloth", "\U0001F9A5"), ("mandrill", "\U0001F412"), ("newt", "\U0001F98E"), ("mynah", BIRD),
    ("macaw", "\U0001F99C"), ("anteater", "\U0001F9A1"),
    ("pig", "\U0001F416"), ("crocodile", "\U0001F40A"), ("penguin", "\U0001F427"), ("frog", "\U0001F438"),
    ("okapi", "\U0001F993"), ("capybara", "\U0001F439"), ("turtle", "\U0001F422"), ("shark", "\U0001F988"),
    ("duck", "\U0001F986"), ("swan", "\U0001F9A2"),
    ("snowy owl", "\U0001F989"), ("salamander", "\U0001F98E"), ("seahorse", "\U0001F420"), ("scorpion", "\U0001F982"),
    ("peacock", "\U0001F99A"), ("arctic fox", "\U0001F98A"), ("butterfly", "\U0001F98B"), ("ladybug", "\U0001F41E"),
    ("ostrich", "\U0001F9A4"), ("flamingo", "\U0001F9A9"),
    ("woodpecker", BIRD), ("cockatoo", "\U0001F99C"), ("turkey", "\U0001F983"), ("goose", "\U0001FABF", "\U0001F9A2"),
    ("hummingbird", BIRD), ("toucan", BIRD), ("goldfish", "\U0001F420"), ("snail", "\U0001F40C"),
    ("dolphin", "\U0001F42C"), ("shrimp", "\U0001F990"),
    ("bongo", "\U0001F98C"), ("echidna", "\U0001F994"), ("galago", "\U0001F412"), ("pelican", BIRD),
    ("hare", "\U0001F407"), ("barracuda", "\U0001F41F"), ("bee", "\U0001F41D"), ("cuckoo", BIRD),
    ("killer whale", "\U0001F433"), ("seagull", "\U0001F54A\uFE0F"),
    ("ray", "\U0001F41F"), ("piranha", "\U0001F41F"), ("komodo dragon", "\U0001F98E"), ("manatee", "\U0001F9AD"),
    ("vulture", "\U0001F985"), ("jellyfish", "\U0001FABC", "\U0001F419"), ("egret", "\U0001F9A2"), ("sea urchin", "\U0001F994"),
    ("triggerfish", "\U0001F421"), ("caterpillar", "\U0001F41B"),
    ("fly", "\U0001FAB0", "\U0001F41D"), ("grasshopper", "\U0001F997"), ("cetonia aurata", "\U0001FAB2", "\U0001F41E"),
    ("blue jay", BIRD), ("hawk", "\U0001F985"), ("sea lion", "\U0001F9AD"), ("lark", BIRD), ("bittern", BIRD),
    ("guppy", "\U0001F420"), ("mosquito", "\U0001F99F"),
]


def render(font, text):
    """The emoji on a transparent canvas cropped to its ink, or None when the font lacks it."""
    canvas = Image.new("RGBA", (400, 400), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((20, 20), text, font=font, embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        return None
    glyph = canvas.crop(box)
    # A lone glyph box (the font's "missing" square) is grey; real emoji are coloured.
    colours = glyph.convert("RGB").getcolors(1 << 16) or []
    if len(colours) < 8:
        return None
    return glyph


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out_dir = os.path.join(root, "assets", "resources", "pic")
    os.makedirs(out_dir, exist_ok=True)
    if len(PICTURES) != 200:
        sys.exit("expected 200 pictures, have %d" % len(PICTURES))
    font = ImageFont.truetype(FONT, 109)
    for entry in PICTURES:
        name, choices = entry[0], entry[1:]
        glyph = None
        for choice in choices:
            glyph = render(font, choice)
            if glyph is not None:
                break
        if glyph is None:
            sys.exit("no emoji for " + name)
        inner = SIZE - 2 * MARGIN
        scale = inner / max(glyph.width, glyph.height)
        glyph = glyph.resize((max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale))),
                             Image.LANCZOS)
        picture = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
        picture.paste(glyph, ((SIZE - glyph.width) // 2, (SIZE - glyph.height) // 2), glyph)
        # A 256-colour palette keeps the 200 pictures small; emoji art has few colours.
        picture = picture.quantize(256, method=Image.FASTOCTREE)
        picture.save(os.path.join(out_dir, name + ".png"), optimize=True)
    print("wrote %d pictures to %s" % (len(PICTURES), out_dir))


if __name__ == "__main__":
    main()
