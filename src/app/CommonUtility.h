#pragma once
// Text escaping for hand-built JSON and add-if-absent helpers for tables and lists.

#include "engine/Log.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace app {

class CommonUtility {
public:
    // The chainage parser of GlobalUtility, with its own empty-input message.
    static float PileStr2Num(std::string_view pile);

    // Escapes a text for use inside a JSON string literal; characters from 32 up stay as they are.
    static std::string AddEscapeForJSON(std::string_view s);

    // Adds (key, value) only when the key is absent; a present key keeps its value silently.
    template <class Map, class T1, class T2> static void DiceElementAdd(Map& dict, const T1& key, const T2& value)
    {
        if (dict.find(key) != dict.end())
            return;
        if constexpr (requires { dict.insert(key, value); })
            dict.insert(key, value); // the insertion-ordered map
        else
            dict.insert({ key, value });
    }

    // Adds the element only when the list does not hold it; otherwise logs "<element> is exist".
    template <class List, class T> static void ListElementAdd(List& list, const T& element)
    {
        if (std::find(list.begin(), list.end(), element) == list.end()) {
            list.push_back(element);
            return;
        }
        std::ostringstream text;
        if constexpr (std::is_same_v<T, bool>)
            text << (element ? "True" : "False");
        else
            text << element;
        engine::LogInfo(text.str() + " is exist");
    }
};

} // namespace app
