#!/usr/bin/env python3
"""Generates the word game's shipped content under assets/resources/wordgame/.

Five packs ("World 1" .. "World 5") of one category of 40 levels each. Level k of pack p is
the picture of row (p-1)*40 + k-1 of the English answer table
(assets/resources/answers/english.json). The wheel sits under that picture, so it must not give
the picture away: its 5 to 7 letters are common letters the English answer does not use, and no
accepted word it can spell is the row's answer in any of the 29 languages or spells half or more
of one of those answers' letters. The level's words are dictionary words spelled from them.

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
import unicodedata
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

# Letters by how many short words they help spell; a wheel is drawn from the first few of them
# that the level's answer does not use.
FREQUENT_LETTERS = "esaroitnlcdupmhgbfykwvzxjq"
CANDIDATE_LETTERS = 11
WHEEL_SIZES = (5, 6, 6, 7)
TOP_CHOICES = 12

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


def plain_letters(text):
    """The a-z letters of an answer, accents dropped ("éléphant" -> "elephant")."""
    decomposed = unicodedata.normalize("NFKD", text.lower())
    return "".join(c for c in decomposed if "a" <= c <= "z")


def gives_away(word, answers):
    """True when the word is one of the row's answers, in any language, or spells half or more
    of the letters of one of them: the wheel must leave the picture to be guessed."""
    have = Counter(word)
    for answer in answers:
        if not answer:
            continue
        if word == answer:
            return True
        shared = sum(min(n, have[c]) for c, n in Counter(answer).items())
        if 2 * shared >= len(answer):
            return True
    return False


def choose_letters(answers, dictionary, rng):
    """The level's letters (a set, as a sorted string). They are drawn from the common letters
    that the English answer does not use, so the wheel never spells the picture; among the
    sets that spell the most words that give nothing away, one is picked by the level's seed,
    so neighbouring levels do not all get the same wheel."""
    english = set(answers[0])
    allowed = [c for c in FREQUENT_LETTERS if c not in english][:CANDIDATE_LETTERS]
    size = rng.choice(WHEEL_SIZES)
    scored = []
    for combo in itertools.combinations(allowed, size):
        letters = "".join(combo)
        pool = [w for w in candidates(letters, dictionary) if not gives_away(w, answers)]
        scored.append((len(pool), letters))
    scored.sort(key=lambda item: (-item[0], item[1]))
    best = [letters for count, letters in scored[:TOP_CHOICES] if count >= MIN_WORDS]
    if not best:
        sys.exit(f"no wheel for {answers[0]!r}: no letter set spells {MIN_WORDS} words")
    return rng.choice(best)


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


def make_level(pack, level, letters, pool):
    rng = random.Random(f"{SEED}/{pack}/{level}/words")
    if len(pool) < MIN_WORDS:
        sys.exit(f"level {pack}_{level}: only {len(pool)} words from {letters!r}")
    words = choose_words(pool, rng)
    coins = set(rng.sample(words, max(1, round(len(words) / 3))))
    wheel = list(letters)
    rng.shuffle(wheel)
    return {
        "id": f"p{pack}_l{level:02d}",
        "type": 1,
        "letters": "".join(wheel),
        "words": [{"word": w, "awardCoins": w in coins} for w in words],
    }


def load_row_answers():
    """For every row, its answer in each language as plain letters; English first."""
    tables = [json.loads(ANSWERS.read_text(encoding="utf-8"))]
    for path in sorted(ANSWERS.parent.glob("*.json")):
        if path != ANSWERS:
            tables.append(json.loads(path.read_text(encoding="utf-8")))
    rows = min(len(t) for t in tables)
    return [[plain_letters(t[r]) for t in tables] for r in range(rows)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dict", default="/usr/share/dict/words", help="word list (default: wamerican's)")
    args = parser.parse_args()

    rows = load_row_answers()
    if len(rows) < PACKS * LEVELS_PER_PACK:
        sys.exit(f"{ANSWERS} has {len(rows)} answers, need {PACKS * LEVELS_PER_PACK}")
    dictionary = Dictionary(load_dictionary(args.dict))

    # First every wheel, then the words: a word that gives a level away on a wheel that can
    # spell it is accepted on no level, so no wheel can spell a word that gives its own away.
    levels = [(p, l) for p in range(1, PACKS + 1) for l in range(1, LEVELS_PER_PACK + 1)]
    row_of = {(p, l): (p - 1) * LEVELS_PER_PACK + l - 1 for p, l in levels}
    letters_of = {}
    for p, l in levels:
        letters_of[(p, l)] = choose_letters(rows[row_of[(p, l)]], dictionary, random.Random(f"{SEED}/{p}/{l}"))
    never = set()
    for key in levels:
        never.update(w for w in candidates(letters_of[key], dictionary) if gives_away(w, rows[row_of[key]]))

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
            letters = letters_of[(pack, level)]
            pool = [w for w in candidates(letters, dictionary) if w not in never]
            level_json = make_level(pack, level, letters, pool)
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
