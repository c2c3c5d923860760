#!/usr/bin/env python3
"""Generates the word game's shipped content under assets/resources/wordgame/.

Five packs ("World 1" .. "World 5") of one category of 40 levels each. Level k of pack p is
the picture of row (p-1)*40 + k-1 of the English answer table
(assets/resources/answers/english.json); its wheel letters are that answer's distinct letters
(the best 7 of them for a long answer, topped up with common letters for a short one) and its
words are dictionary words spelled from those letters.

Output, all of it kept in the repository:
  levels/<pack>_<level>.json  one List level (type 1) each
  words.txt                   the accepted-words list: every dictionary word that any level's
                              letters can spell, one per line, sorted
  packs.json                  the packs, their colours and categories, and the level files

The dictionary is /usr/share/dict/words of the Debian package wamerican (the shipped files were
made with wamerican 2020.12.07). It is needed only to run this tool, never to build the game:
    sudo apt-get install -y wamerican
Only lower-case a-z words of 3 to 7 letters are used, minus a small deny list of offensive
words and the abbreviations the dictionary lists in lower case (words without a vowel and a
short list). Python 3 standard library only. The choices are seeded, so the same answer table and
the same wamerican version give byte-identical files.

Usage: python3 tools/make_word_levels.py [--dict PATH]
"""

import argparse
import itertools
import json
import random
import re
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ANSWERS = ROOT / "assets" / "resources" / "answers" / "english.json"
OUT = ROOT / "assets" / "resources" / "wordgame"

SEED = "menagerie-wordgame-1"
PACKS = 5
LEVELS_PER_PACK = 40
MIN_LETTERS, MAX_LETTERS = 5, 7
MIN_WORDS, MAX_WORDS = 2, 6
COINS_AWARDED = 100

# Letters that spell the most short words, tried in this order when an answer is too short.
COMMON_LETTERS = "eaoirnstl"

PACK_STYLE = [
    # (colour, category name); every colour keeps white text readable (contrast >= 4.5).
    ("#23835B", "Levels 1-40"),
    ("#2873A8", "Levels 41-80"),
    ("#C0552A", "Levels 81-120"),
    ("#6E48A6", "Levels 121-160"),
    ("#B8384F", "Levels 161-200"),
]

# Words a family word game must never show or accept. Inflected forms are caught by the
# suffix check in is_denied().
DENY = {
    "anal", "anus", "arse", "ass", "bastard", "bimbo", "bitch", "bitchy", "boner", "boob",
    "boobs", "bugger", "chink", "clit", "cock", "coon", "crap", "cum", "cunt", "dago", "damn",
    "dick", "dildo", "dyke", "fag", "faggot", "fart", "fuck", "gook", "gyp", "homo", "horny",
    "hooker", "jap", "jizz", "kike", "lesbo", "nazi", "negro", "nigga", "nigger", "nude",
    "orgasm", "orgy", "penis", "piss", "pimp", "porn", "porno", "prick", "pube", "pubes",
    "pussy", "queer", "rape", "rapist", "retard", "scrotum", "semen", "sex", "sexy", "shit",
    "slut", "smut", "spaz", "spic", "sperm", "tit", "tits", "titty", "turd", "twat", "vagina",
    "wank", "whore", "wop",
}
SUFFIXES = ("s", "es", "ed", "er", "ers", "ing", "y", "ty")

# Abbreviations, numerals and jargon that the dictionary lists in lower case; a player would
# not try them, and a level must never ask for them.
NOT_WORDS = {
    "abt", "alt", "alts", "amt", "ani", "awol", "bldg", "boga", "cis", "col", "cols", "con",
    "cont", "corp", "dis", "dos", "dpi", "eds", "ems", "emo", "emos", "esp", "est", "etc",
    "fer", "gonk", "grep", "grok", "hes", "ids", "inc", "incs", "ind", "int", "lept", "lix",
    "lvi", "lxi", "masc", "med", "meg", "megs", "mes", "mil", "misc", "natl", "nth", "ops",
    "pol", "pres", "pron", "ques", "recd", "rehi", "reis", "resp", "sec", "sim", "soli", "tel",
    "tho", "tron", "var", "vol", "vols", "xor", "xref", "yups",
}
VOWELS = set("aeiouy")

WORD_RE = re.compile(r"^[a-z]{3,7}$")


def is_denied(word):
    if word in DENY:
        return True
    return any(word.endswith(s) and word[: -len(s)] in DENY for s in SUFFIXES)


def load_dictionary(path):
    try:
        lines = Path(path).read_text(encoding="utf-8", errors="replace").splitlines()
    except OSError as e:
        sys.exit(f"cannot read the dictionary {path} ({e}); install it: sudo apt-get install -y wamerican")
    words = {w.strip() for w in lines}
    return sorted(
        w for w in words if WORD_RE.match(w) and VOWELS & set(w) and w not in NOT_WORDS and not is_denied(w)
    )


def spellable(word, letters):
    """Every letter of `word` used at most as often as it appears in `letters`."""
    have = Counter(letters)
    return all(have[c] >= n for c, n in Counter(word).items())


def mask(letters):
    return sum(1 << (ord(c) - ord("a")) for c in set(letters))


class Dictionary:
    """The words grouped by their letter set. Level letters are always distinct, so a word
    with a repeated letter can never be spelled, and a word is spellable exactly when its
    letter set is a subset of the level's."""

    def __init__(self, words):
        self.by_mask = {}
        for w in words:
            if len(set(w)) == len(w):
                self.by_mask.setdefault(mask(w), []).append(w)

    def candidates(self, letters):
        full = mask(letters)
        found = []
        sub = full
        while sub:
            found.extend(self.by_mask.get(sub, ()))
            sub = (sub - 1) & full
        return sorted(found)


def candidates(letters, dictionary):
    return dictionary.candidates(letters)


def choose_letters(answer, dictionary, rng):
    """The level's letters (a set, as a sorted string) from the answer's distinct letters."""
    distinct = sorted(set(c for c in answer.lower() if "a" <= c <= "z"))

    def score(letters):
        return (len(candidates(letters, dictionary)), rng.random())

    if len(distinct) > MAX_LETTERS:
        best = max(itertools.combinations(distinct, MAX_LETTERS), key=lambda combo: score("".join(combo)))
        letters = "".join(best)
    else:
        letters = "".join(distinct)

    # Too short, or too few words: add the common letter that helps most, one at a time.
    while len(letters) < MIN_LETTERS or (
        len(candidates(letters, dictionary)) < MIN_WORDS and len(letters) < MAX_LETTERS
    ):
        extra = [c for c in COMMON_LETTERS if c not in letters]
        letters = "".join(sorted(max((letters + c for c in extra), key=score)))
    return letters


def choose_words(pool, rng):
    """2 to 6 words: the longest few, then a random mix of the others."""
    shuffled = pool[:]
    rng.shuffle(shuffled)
    shuffled.sort(key=len, reverse=True)
    picked = shuffled[:3]
    rest = shuffled[3:]
    rng.shuffle(rest)
    picked += rest[: MAX_WORDS - len(picked)]
    return picked


def make_level(pack, level, answer, dictionary):
    rng = random.Random(f"{SEED}/{pack}/{level}")
    letters = choose_letters(answer, dictionary, rng)
    pool = candidates(letters, dictionary)
    if len(pool) < MIN_WORDS:
        sys.exit(f"level {pack}_{level} ({answer!r}): only {len(pool)} words from {letters!r}")
    words = choose_words(pool, rng)
    coins = set(rng.sample(words, max(1, round(len(words) / 3))))
    # The wheel must not spell the picture's answer in reading order.
    in_order = "".join(dict.fromkeys(c for c in answer.lower() if c in letters))
    wheel = list(letters)
    rng.shuffle(wheel)
    while "".join(wheel).startswith(in_order) or in_order.startswith("".join(wheel)):
        rng.shuffle(wheel)
    level_json = {
        "id": f"p{pack}_l{level:02d}",
        "type": 1,
        "letters": "".join(wheel),
        "words": [{"word": w, "awardCoins": w in coins} for w in words],
    }
    return level_json, pool


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dict", default="/usr/share/dict/words", help="word list (default: wamerican's)")
    args = parser.parse_args()

    answers = json.loads(ANSWERS.read_text(encoding="utf-8"))
    if len(answers) < PACKS * LEVELS_PER_PACK:
        sys.exit(f"{ANSWERS} has {len(answers)} answers, need {PACKS * LEVELS_PER_PACK}")
    dictionary = Dictionary(load_dictionary(args.dict))

    levels_dir = OUT / "levels"
    levels_dir.mkdir(parents=True, exist_ok=True)
    for old in levels_dir.glob("*.json"):
        old.unlink()

    accepted = set()
    packs = []
    for pack in range(1, PACKS + 1):
        colour, category_name = PACK_STYLE[pack - 1]
        files = []
        for level in range(1, LEVELS_PER_PACK + 1):
            answer = answers[(pack - 1) * LEVELS_PER_PACK + level - 1]
            level_json, pool = make_level(pack, level, answer, dictionary)
            name = f"{pack}_{level}"
            (levels_dir / f"{name}.json").write_text(json.dumps(level_json, indent=2) + "\n", encoding="utf-8")
            files.append(f"wordgame/levels/{name}")
            accepted.update(pool)
        packs.append(
            {
                "packName": f"World {pack}",
                "color": colour,
                "background": "",
                "categoryInfos": [
                    {"displayName": category_name, "coinsAwarded": COINS_AWARDED, "levelFiles": files}
                ],
            }
        )

    (OUT / "packs.json").write_text(json.dumps({"packs": packs}, indent=2) + "\n", encoding="utf-8")
    (OUT / "words.txt").write_text("".join(w + "\n" for w in sorted(accepted)), encoding="utf-8")
    print(f"{PACKS * LEVELS_PER_PACK} levels, {len(accepted)} accepted words -> {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
