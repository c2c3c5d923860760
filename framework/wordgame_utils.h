#pragma once
// Stateless helpers of the word-connect code: wall clock, the save-file JSON writer, UI position
// conversion, the main camera's world size, the primary pointer, the nearest canvas, plain
// textures, list helpers and a few file and text helpers.
//
// The pointer helpers read the engine's primary pointer, which is the first touch (the window
// backend feeds the mouse in as that touch), with its one-frame edges. The typed-result form of
// CallExternalAndroid waits for a native bridge that returns values.
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/util/json.h"
#include "engine/util/log.h"
#include "engine/util/math.h"
#include "engine/util/numbers.h"

namespace eng::ui {
class Canvas;
}

namespace WordGame {

template <class T>
using FilterFunc = std::function<bool(const T&)>;
template <class T, class R>
using MapFunc = std::function<R(const T&)>;

class Utilities {
public:
    Utilities() = delete;

    // Milliseconds since 1970-01-01 00:00:00 UTC, with fractions (100 ns clock steps).
    static double SystemTimeInMilliseconds();

    // Screen size over the 1080 x 1920 portrait reference layout.
    static float XScale();
    static float YScale();

    // The main camera's visible height (twice its orthographic half-height) and width (height
    // times its aspect) in world units; 0 without a main camera.
    static float WorldWidth();
    static float WorldHeight();

    // The first touch in screen pixels (origin bottom left), the zero vector while none exists.
    static eng::Vector2 MousePosition();
    // The touch began in this frame.
    static bool MouseDown();
    // The touch ended in this frame.
    static bool MouseUp();
    // Nothing touches, and no touch ended in this frame.
    static bool MouseNone();

    // The canvas on the element itself or its nearest ancestor with one; none without.
    static eng::ui::Canvas* GetCanvas(const eng::Node* transform);

    // A new width x height ARGB texture without mipmaps, point filtered, every pixel `color`,
    // uploaded before it is returned.
    static eng::TexturePtr CreateTexture(int width, int height, eng::Color color);

    // Only the basic Latin capitals A-Z change.
    static char16_t CharToLower(char16_t c);
    // Largest n >= 2 dividing both, else 1 (so a zero or negative argument gives 1).
    static int32_t GCD(int32_t a, int32_t b);

    // Calls a method of the app's native activity.
    static void CallExternalAndroid(std::string_view methodname, std::vector<std::string> args);

    static std::string ConvertToJsonString(const eng::json::Json& data, bool addQuoteEscapes = false);

    // Sets the render layer, and with `applyToChildren` that of every descendant (depth first).
    static void SetLayer(eng::Node* gameObject, int layer, bool applyToChildren);

    // Rows split at each line feed, fields at each delimiter; empty pieces kept, nothing
    // trimmed or unquoted (a CR before the LF stays in the last field).
    static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view fileContents, char delimiter);

    // Destroys every child of `parent`, last child first.
    static void DestroyAllChildren(eng::Node* parent);

    // Path of the first file whose name without extension equals `fileName` (case-sensitive):
    // files of `directory` first, then each subfolder in turn. Empty when nothing matches or
    // the folder does not exist (logged). Symbolic links to folders are not followed.
    static std::optional<std::string> FindFile(std::string_view fileName, const std::string& directory);
    // Every file matching `searchPatter` ('*' any run, '?' one character) under `path`,
    // breadth first; empty when `path` is not a folder. Links to folders are not followed.
    static std::vector<std::string> GetFilesRecursively(const std::string& path, std::string_view searchPatter);

    // Lower-case hex MD5 of the text as 7-bit ASCII (each non-ASCII character becomes '?').
    static std::string CalculateMD5Hash(std::string_view input);

    // Counter-clockwise rotation.
    static eng::Vector2 Rotate(eng::Vector2 v, float degrees);

    // The screen position of `from`'s pivot in the local coordinates of `to` (both on a
    // screen-space overlay canvas): the x and y target that carries `from` onto `to`.
    static eng::Vector2 SwitchToRect(const eng::Node* from, const eng::Node* to);

    // Consumes both lists: each item of list1 (last first) removes itself and its first equal
    // partner in list2. True (both lists left empty) when every item found a partner.
    template <class T>
    static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
        if (list1.size() != list2.size()) return false;
        while (!list1.empty()) {
            auto partner = list2.end();
            for (auto it = list2.begin(); it != list2.end(); ++it)
                if (list1.back() == *it) {
                    partner = it;
                    break;
                }
            if (partner == list2.end()) return false;
            list1.pop_back();
            list2.erase(partner);
        }
        return true;
    }

    // Removes in place every item for which `func` is true; `func` sees the items last first.
    template <class T>
    static void Filter(std::vector<T>& list, const FilterFunc<T>& func) {
        std::vector<char> drop(list.size(), 0);
        for (size_t i = list.size(); i-- > 0;) drop[i] = func(list[i]) ? 1 : 0;
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (!drop[i]) {
                if (kept != i) list[kept] = std::move(list[i]);
                ++kept;
            }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }

    template <class T, class R>
    static std::vector<R> Map(const std::vector<T>& list, const MapFunc<T, R>& func) {
        std::vector<R> out;
        out.reserve(list.size());
        for (const T& item : list) out.push_back(func(item));
        return out;
    }

    // One info line: the items' text joined by ", ".
    template <class T>
    static void PrintList(const std::vector<T>& list) {
        std::string line;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) line += ", ";
            line += itemText(list[i]);
        }
        eng::log::info(line);
    }

    template <class T>
    static void SwapValue(T& value1, T& value2) {
        using std::swap;
        swap(value1, value2);
    }

private:
    template <class T>
    static std::string itemText(const T& item) {
        if constexpr (std::is_same_v<T, bool>) {
            return item ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(item));
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, item);
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(item);
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_same_v<T, float>) return eng::shortest(item);
            else return eng::shortest(static_cast<double>(item));
        } else {
            std::ostringstream s;
            s << item;
            return s.str();
        }
    }
};

} // namespace WordGame
