#!/usr/bin/env python3
"""Makes the picture quiz's language files and its directory pictures.

Writes:
- assets/streaming/languages.json: the 29 language names, in the order of the language menu.
- assets/streaming/<Language>.json for each of them: one picture directory "animals" of 200
  levels whose answers are that language's answer table (assets/resources/answers/), the 24
  interface texts of the quiz in that language, and the letters the letter board may add as
  decoys.
- assets/resources/animals/<n>.png (n = 1..200): the picture of level n, a byte copy of the
  picture-answer level's picture of the same animal (assets/resources/pic/), so a new picture
  there reaches the directory on the next run.

Interface texts that the terms table (assets/resources/localisation/terms.json) already says
are taken from it; the others are written below. Decoy letters are the language's alphabet;
for scripts without a small alphabet (Chinese, Japanese, Korean, Hindi) they are the
characters the answer table uses.

Python 3 standard library only. Run it from anywhere; the output is the same on every run.

    python3 tools/make_picture_quiz_data.py
"""
import json
import os
import shutil
import sys
import unicodedata

# (name of the language menu, localisation code, answer table)
LANGUAGES = [
    ("English", "en", "english"), ("Vietnamese", "vi", "vietnamese"), ("Greek", "el", "greek"),
    ("Danish", "da", "danish"), ("Indonesian", "id", "indonesian"), ("Spanish", "es", "spanish"),
    ("Italian", "it", "italian"), ("Korean", "ko", "korean"), ("Malay", "ms", "malay"),
    ("German", "de", "german"), ("Dutch", "nl", "dutch"), ("Norwegian", "nb", "norway"),
    ("Portuguese", "pt", "portuguese"), ("Russian", "ru", "russian"), ("Turkish", "tr", "turkish"),
    ("Finnish", "fi", "finnish"), ("French", "fr", "french"), ("Swedish", "sv", "swedish"),
    ("Japanese", "ja", "japanese"), ("Ukrainian", "uk", "ukrainian"), ("Chinese", "zh", "chinese"),
    ("Czech", "cs", "czech"), ("Polish", "pl", "polish"), ("Catalan", "ca", "catalan"),
    ("Croatian", "hr", "croatian"), ("Hindi", "hi", "hindi"), ("Hungarian", "hu", "hungarian"),
    ("Romanian", "ro", "romanian"), ("Slovak", "sk", "slovak"),
]

DIRECTORY = "animals"

# The interface keys in their numeric order; a key maps to a term of the terms table, or to
# None when its text is written in NEW_TEXTS.
ITEMS = [
    ("play_button", "button_play"), ("info_button", "info_title"), ("quit_button", "button_exit"),
    ("back_button", "button_back"), ("info_text", None), ("locked_text", None),
    ("reveal_a_letter", "hint_reveal"), ("remove_letters", "hint_bomb"), ("get_an_answer", "hint_solve"),
    ("get_coins", None), ("watch_ad_button", "button_watch_video"), ("purchase_button", "button_buy"),
    ("continue_button", "button_continue"), ("back_to_menu_button", None),
    ("level_complete_header", "level_complete_title"), ("rate_text", "rate_box_message"),
    ("rate", "rate_now"), ("never", "rate_never"), ("later", "rate_later"),
    ("gdpr_consent_button", None), ("personalized_ads_button", None), ("ads_dialog", None),
    ("yes", "button_yes"), ("no", "button_no"),
]

# Per language: the directory's name, then info_text, locked_text, get_coins,
# back_to_menu_button, gdpr_consent_button, personalized_ads_button, ads_dialog.
NEW_KEYS = ["animals", "info_text", "locked_text", "get_coins", "back_to_menu_button",
            "gdpr_consent_button", "personalized_ads_button", "ads_dialog"]
NEW_TEXTS = {
    "en": ["Animals", "Guess the animal in the picture and spell its name with the letters. Hints cost coins.",
           "Locked", "Get coins", "Main menu", "Privacy settings", "Personalised ads",
           "Ads keep this game free. Do you allow personalised ads?"],
    "vi": ["Động vật", "Đoán con vật trong hình và ghép tên của nó bằng các chữ cái. Gợi ý tốn xu.",
           "Đã khóa", "Nhận xu", "Menu chính", "Cài đặt quyền riêng tư", "Quảng cáo cá nhân hóa",
           "Quảng cáo giúp trò chơi này miễn phí. Bạn có cho phép quảng cáo cá nhân hóa không?"],
    "el": ["Ζώα", "Μάντεψε το ζώο της εικόνας και γράψε το όνομά του με τα γράμματα. Οι βοήθειες κοστίζουν νομίσματα.",
           "Κλειδωμένο", "Πάρε νομίσματα", "Κύριο μενού", "Ρυθμίσεις απορρήτου", "Εξατομικευμένες διαφημίσεις",
           "Οι διαφημίσεις κρατούν το παιχνίδι δωρεάν. Επιτρέπεις εξατομικευμένες διαφημίσεις;"],
    "da": ["Dyr", "Gæt dyret på billedet, og stav dets navn med bogstaverne. Hjælp koster mønter.",
           "Låst", "Få mønter", "Hovedmenu", "Privatlivsindstillinger", "Personlige annoncer",
           "Annoncer holder spillet gratis. Tillader du personlige annoncer?"],
    "id": ["Hewan", "Tebak hewan di gambar dan susun namanya dengan huruf-huruf. Petunjuk memerlukan koin.",
           "Terkunci", "Dapatkan koin", "Menu utama", "Pengaturan privasi", "Iklan yang dipersonalisasi",
           "Iklan membuat game ini gratis. Apakah kamu mengizinkan iklan yang dipersonalisasi?"],
    "es": ["Animales", "Adivina el animal de la imagen y escribe su nombre con las letras. Las pistas cuestan monedas.",
           "Bloqueado", "Conseguir monedas", "Menú principal", "Ajustes de privacidad", "Anuncios personalizados",
           "Los anuncios mantienen el juego gratis. ¿Permites anuncios personalizados?"],
    "it": ["Animali", "Indovina l'animale nell'immagine e scrivi il suo nome con le lettere. Gli aiuti costano monete.",
           "Bloccato", "Ottieni monete", "Menu principale", "Impostazioni privacy", "Annunci personalizzati",
           "Gli annunci rendono il gioco gratuito. Consenti gli annunci personalizzati?"],
    "ko": ["동물", "그림 속 동물을 맞히고 글자로 이름을 만들어 보세요. 힌트에는 코인이 필요해요.",
           "잠김", "코인 받기", "메인 메뉴", "개인정보 설정", "맞춤형 광고",
           "광고 덕분에 이 게임은 무료예요. 맞춤형 광고를 허용할까요?"],
    "ms": ["Haiwan", "Teka haiwan dalam gambar dan eja namanya dengan huruf-huruf. Petunjuk memerlukan syiling.",
           "Dikunci", "Dapatkan syiling", "Menu utama", "Tetapan privasi", "Iklan diperibadikan",
           "Iklan memastikan permainan ini percuma. Adakah anda membenarkan iklan diperibadikan?"],
    "de": ["Tiere", "Errate das Tier auf dem Bild und buchstabiere seinen Namen mit den Buchstaben. Hilfen kosten Münzen.",
           "Gesperrt", "Münzen holen", "Hauptmenü", "Datenschutz", "Personalisierte Werbung",
           "Werbung hält das Spiel kostenlos. Erlaubst du personalisierte Werbung?"],
    "nl": ["Dieren", "Raad het dier op de afbeelding en spel zijn naam met de letters. Hints kosten munten.",
           "Vergrendeld", "Munten krijgen", "Hoofdmenu", "Privacy-instellingen", "Gepersonaliseerde advertenties",
           "Advertenties houden dit spel gratis. Sta je gepersonaliseerde advertenties toe?"],
    "nb": ["Dyr", "Gjett dyret på bildet og stav navnet med bokstavene. Hint koster mynter.",
           "Låst", "Få mynter", "Hovedmeny", "Personvern", "Tilpassede annonser",
           "Annonser holder spillet gratis. Tillater du tilpassede annonser?"],
    "pt": ["Animais", "Adivinhe o animal da imagem e escreva o nome com as letras. As dicas custam moedas.",
           "Bloqueado", "Obter moedas", "Menu principal", "Opções de privacidade", "Anúncios personalizados",
           "Os anúncios mantêm o jogo gratuito. Permite anúncios personalizados?"],
    "ru": ["Животные", "Угадай животное на картинке и составь его название из букв. Подсказки стоят монет.",
           "Заблокировано", "Получить монеты", "Главное меню", "Конфиденциальность", "Персонализированная реклама",
           "Реклама делает игру бесплатной. Разрешить персонализированную рекламу?"],
    "tr": ["Hayvanlar", "Resimdeki hayvanı tahmin et ve adını harflerle yaz. İpuçları altın gerektirir.",
           "Kilitli", "Altın al", "Ana menü", "Gizlilik ayarları", "Kişiselleştirilmiş reklamlar",
           "Reklamlar bu oyunu ücretsiz tutar. Kişiselleştirilmiş reklamlara izin veriyor musun?"],
    "fi": ["Eläimet", "Arvaa kuvan eläin ja kirjoita sen nimi kirjaimista. Vihjeet maksavat kolikoita.",
           "Lukittu", "Hanki kolikoita", "Päävalikko", "Tietosuoja", "Personoidut mainokset",
           "Mainokset pitävät pelin ilmaisena. Sallitko personoidut mainokset?"],
    "fr": ["Animaux", "Devine l'animal de l'image et écris son nom avec les lettres. Les indices coûtent des pièces.",
           "Verrouillé", "Obtenir des pièces", "Menu principal", "Confidentialité", "Publicités personnalisées",
           "Les publicités rendent ce jeu gratuit. Autorises-tu les publicités personnalisées ?"],
    "sv": ["Djur", "Gissa djuret på bilden och stava dess namn med bokstäverna. Ledtrådar kostar mynt.",
           "Låst", "Skaffa mynt", "Huvudmeny", "Integritet", "Anpassade annonser",
           "Annonser gör spelet gratis. Tillåter du anpassade annonser?"],
    "ja": ["動物", "絵の動物を当てて、文字で名前を作ろう。ヒントにはコインが必要です。",
           "ロック中", "コインを入手", "メインメニュー", "プライバシー設定", "パーソナライズ広告",
           "広告のおかげでこのゲームは無料です。パーソナライズ広告を許可しますか？"],
    "uk": ["Тварини", "Вгадай тварину на малюнку і склади її назву з літер. Підказки коштують монет.",
           "Заблоковано", "Отримати монети", "Головне меню", "Конфіденційність", "Персоналізована реклама",
           "Реклама робить гру безкоштовною. Дозволити персоналізовану рекламу?"],
    "zh": ["动物", "猜出图片中的动物，并用下方的字拼出它的名字。提示需要花费金币。",
           "已锁定", "获取金币", "主菜单", "隐私设置", "个性化广告",
           "广告让这款游戏保持免费。你允许个性化广告吗？"],
    "cs": ["Zvířata", "Uhodni zvíře na obrázku a slož jeho jméno z písmen. Nápovědy stojí mince.",
           "Zamčeno", "Získat mince", "Hlavní nabídka", "Soukromí", "Personalizované reklamy",
           "Reklamy udržují hru zdarma. Povolíš personalizované reklamy?"],
    "pl": ["Zwierzęta", "Odgadnij zwierzę na obrazku i ułóż jego nazwę z liter. Podpowiedzi kosztują monety.",
           "Zablokowane", "Zdobądź monety", "Menu główne", "Prywatność", "Spersonalizowane reklamy",
           "Reklamy sprawiają, że gra jest darmowa. Czy zgadzasz się na spersonalizowane reklamy?"],
    "ca": ["Animals", "Endevina l'animal de la imatge i escriu-ne el nom amb les lletres. Les pistes costen monedes.",
           "Bloquejat", "Aconsegueix monedes", "Menú principal", "Privadesa", "Anuncis personalitzats",
           "Els anuncis mantenen el joc gratuït. Permets anuncis personalitzats?"],
    "hr": ["Životinje", "Pogodi životinju na slici i složi njezino ime od slova. Savjeti koštaju novčiće.",
           "Zaključano", "Nabavi novčiće", "Glavni izbornik", "Privatnost", "Personalizirani oglasi",
           "Oglasi održavaju igru besplatnom. Dopuštaš li personalizirane oglase?"],
    "hi": ["जानवर", "चित्र में जानवर को पहचानें और अक्षरों से उसका नाम बनाएँ। संकेतों के लिए सिक्के लगते हैं।",
           "लॉक है", "सिक्के पाएँ", "मुख्य मेनू", "गोपनीयता", "व्यक्तिगत विज्ञापन",
           "विज्ञापन इस गेम को मुफ़्त रखते हैं। क्या आप व्यक्तिगत विज्ञापनों की अनुमति देते हैं?"],
    "hu": ["Állatok", "Találd ki, milyen állat van a képen, és rakd ki a nevét a betűkből. A segítség érmékbe kerül.",
           "Zárolva", "Érmék szerzése", "Főmenü", "Adatvédelem", "Személyre szabott hirdetések",
           "A hirdetések ingyenessé teszik a játékot. Engedélyezed a személyre szabott hirdetéseket?"],
    "ro": ["Animale", "Ghicește animalul din imagine și scrie-i numele cu literele. Indiciile costă monede.",
           "Blocat", "Obține monede", "Meniu principal", "Confidențialitate", "Reclame personalizate",
           "Reclamele păstrează jocul gratuit. Permiți reclame personalizate?"],
    "sk": ["Zvieratá", "Uhádni zviera na obrázku a poskladaj jeho meno z písmen. Nápovedy stoja mince.",
           "Zamknuté", "Získať mince", "Hlavná ponuka", "Súkromie", "Prispôsobené reklamy",
           "Reklamy udržiavajú hru zadarmo. Povolíš prispôsobené reklamy?"],
}

LATIN = "abcdefghijklmnopqrstuvwxyz"
# The letters of each alphabet, lower case (the answers are lower case; the board compares in
# upper case). Digraphs that count as letters (Czech "ch", Hungarian "sz") are not single
# characters and stay out.
ALPHABETS = {
    "en": LATIN, "id": LATIN, "ms": LATIN, "nl": LATIN, "pt": LATIN, "fr": LATIN, "ca": LATIN,
    "vi": "aăâbcdđeêghiklmnoôơpqrstuưvxy",
    "el": "αβγδεζηθικλμνξοπρστυφχψω",
    "da": LATIN + "æøå", "nb": LATIN + "æøå",
    "es": "abcdefghijklmnñopqrstuvwxyz",
    "it": "abcdefghilmnopqrstuvz",
    "de": LATIN + "äöüß",
    "ru": "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    "tr": "abcçdefgğhıijklmnoöprsştuüvyz",
    "fi": LATIN + "åäö", "sv": LATIN + "åäö",
    "uk": "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя",
    "cs": "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž",
    "pl": "aąbcćdeęfghijklłmnńoóprsśtuwyzźż",
    "hr": "abcčćdđefghijklmnoprsštuvzž",
    "hu": "aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz",
    "ro": "aăâbcdefghiîjklmnopqrsștțuvwxyz",
    "sk": "aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž",
}


def answer_letters(answers):
    """Every letter or mark of the table, in code point order."""
    seen = set()
    for word in answers:
        for ch in word:
            if unicodedata.category(ch)[0] in "LM":
                seen.add(ch)
    return sorted(seen)


def language_file(code, answers, terms):
    new = dict(zip(NEW_KEYS, NEW_TEXTS[code]))
    items = []
    for number, (key, term) in enumerate(ITEMS):
        text = terms[term][code] if term else new[key]
        items.append({"key": number, "value": text})
    letters = list(ALPHABETS[code]) if code in ALPHABETS else answer_letters(answers)
    levels = [{"number": n, "rightAnswer": answers[n - 1].strip(), "imageText": "", "cost": 0}
              for n in range(1, len(answers) + 1)]
    return {
        "tasksData": [{"name": DIRECTORY, "localizedName": new["animals"], "gameType": 0,
                       "orderNumber": 1, "Levels": levels}],
        "gameItems": items,
        "randomLetters": letters,
    }


def dumps(data):
    """Indented JSON with one level or item per line, so a diff shows the row that changed."""
    def line(value):
        return json.dumps(value, ensure_ascii=False)

    d = data["tasksData"][0]
    out = ["{", '  "tasksData": [', "    {"]
    for key in ("name", "localizedName", "gameType", "orderNumber"):
        out.append("      %s: %s," % (line(key), line(d[key])))
    out.append('      "Levels": [')
    out += ["        " + line(level) + ("," if i + 1 < len(d["Levels"]) else "") for i, level in enumerate(d["Levels"])]
    out += ["      ]", "    }", "  ],", '  "gameItems": [']
    out += ["    " + line(item) + ("," if i + 1 < len(data["gameItems"]) else "") for i, item in enumerate(data["gameItems"])]
    out += ["  ],", '  "randomLetters": ' + line(data["randomLetters"]), "}"]
    return "\n".join(out) + "\n"


def picture_name(english_answer):
    """The picture-answer level names its pictures by the answer with single spaces."""
    return " ".join(english_answer.replace("-", " ").split())


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    res = os.path.join(root, "assets", "resources")
    streaming = os.path.join(root, "assets", "streaming")
    os.makedirs(streaming, exist_ok=True)
    with open(os.path.join(res, "localisation", "terms.json"), encoding="utf-8") as f:
        terms = json.load(f)["terms"]

    tables = {}
    for name, code, table in LANGUAGES:
        with open(os.path.join(res, "answers", table + ".json"), encoding="utf-8") as f:
            tables[name] = json.load(f)
        if len(tables[name]) != 200:
            sys.exit("%s: expected 200 answers, have %d" % (table, len(tables[name])))
        with open(os.path.join(streaming, name + ".json"), "w", encoding="utf-8") as f:
            f.write(dumps(language_file(code, tables[name], terms)))
    with open(os.path.join(streaming, "languages.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps([name for name, _, _ in LANGUAGES], ensure_ascii=False, indent=2) + "\n")

    pictures = os.path.join(res, "animals")
    os.makedirs(pictures, exist_ok=True)
    for n, answer in enumerate(tables["English"], start=1):
        source = os.path.join(res, "pic", picture_name(answer) + ".png")
        if not os.path.exists(source):
            sys.exit("no picture for level %d (%r): %s" % (n, answer, source))
        shutil.copyfile(source, os.path.join(pictures, "%d.png" % n))
    shutil.copyfile(os.path.join(res, "pic", "OFL.txt"), os.path.join(pictures, "OFL.txt"))
    print("wrote %d language files and %d directory pictures" % (len(LANGUAGES), len(tables["English"])))


if __name__ == "__main__":
    main()
