#pragma once

#include "tests/fuzz/Fields.h"

#include <cJSON.h>

#include <memory>
#include <string>

namespace fuzz {

/// A reply to the game, from a fuzz input. One that starts with a zero byte is built member by member from
/// the fields that follow, so that a mutation changes one value and leaves the shape around it whole: a name
/// grows by one byte and stays a name, a score turns negative next to it. Any other input is the body as it
/// is, however broken.
class Reply {
public:
    Reply(const std::uint8_t* data, std::size_t size) : input(data, size), isBuilt(size > 0 && data[0] == 0) {
        if (isBuilt)
            input.field();
    }

    /// Whether there are fields left, for a list that takes as many entries as there are.
    bool hasMore() const { return isBuilt && !input.isEmpty(); }

    cJSON* root() const { return document.get(); }

    /// Gives the object this member, from the next field. An empty field leaves it out; a field that is JSON
    /// is that value, such as null, -1, 1e300, "12" or {}; any other is a text of the field's bytes. A body
    /// taken as it is gets nothing.
    void add(cJSON* object, const char* member) {
        if (!isBuilt)
            return;
        const std::string field = input.field();
        if (field.empty())
            return;
        cJSON* value = cJSON_ParseWithOpts(field.c_str(), nullptr, true);
        cJSON_AddItemToObject(object, member, value ? value : cJSON_CreateString(field.c_str()));
    }

    /// A new object at the end of a list.
    static cJSON* newEntry(cJSON* list) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddItemToArray(list, entry);
        return entry;
    }

    /// The body to deliver.
    std::string text() {
        if (!isBuilt)
            return input.rest();
        const std::unique_ptr<char, decltype(&cJSON_free)> printed(cJSON_PrintUnformatted(root()),
                                                                   cJSON_free);
        return printed ? printed.get() : "";
    }

private:
    Fields input;
    bool isBuilt;
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> document{cJSON_CreateObject(), cJSON_Delete};
};

/// The reply to a login or a registration, built from the fields ret and account.
inline std::string welcomeBody(const std::uint8_t* data, std::size_t size) {
    Reply reply(data, size);
    reply.add(reply.root(), "ret");
    reply.add(cJSON_AddObjectToObject(reply.root(), "data"), "account");
    return reply.text();
}

} // namespace fuzz
