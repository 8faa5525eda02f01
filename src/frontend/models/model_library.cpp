/*
 * Builds models by name on first request and keeps them, with a separate cache for each level of
 * detail. Lookups go through Build, which splits the name into words and offers them to the model
 * families in turn. A name that none of them accepts is noted in unknown_ and not offered again.
 */
#include "frontend/models/model_library.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace hm::frontend {
namespace {

// "tanker.2.cab" and "road 14 120.5" both split into words: blanks and dots separate them, except
// a dot between digits, which is a decimal point.
std::vector<std::string> Words(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    auto digit = [&](size_t i) {
        return i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]));
    };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool decimalPoint = c == '.' && i > 0 && digit(i - 1) && digit(i + 1);
        if (c == ' ' || (c == '.' && !decimalPoint)) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

// The whole word must be a finite number: "12m", "inf" and an empty word fail. out is written even
// then, with 12 for "12m", so it means something only on true.
bool NumberWord(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end && *end == '\0' && end != word.c_str() && std::isfinite(out);
}

ModelLibrary::ModelLibrary() = default;

const MeshData* ModelLibrary::Find(const std::string& name) {
    const Built* near = Build(name, MeshBuilder::Detail::Near);
    // The pointer leads into the cache entry, so it ends with Forget(name).
    return near ? &near->mesh : nullptr;
}

std::vector<ModelLibrary::CoarserForm> ModelLibrary::FindCoarser(const std::string& name) {
    std::vector<CoarserForm> forms;
    const MeshData* finer = Find(name);
    if (!finer) return forms;
    for (MeshBuilder::Detail detail : {MeshBuilder::Detail::Distant, MeshBuilder::Detail::Far}) {
        const Built* coarser = Build(name, detail);
        // A form has to have fewer indices than the last one kept. With 900, 900 and 300, Distant
        // is dropped and Far is measured against Near's 900.
        if (!coarser || coarser->mesh.indices.size() >= finer->indices.size()) continue;
        forms.push_back({&coarser->mesh, coarser->beyondMetres});
        finer = &coarser->mesh;
    }
    return forms;
}

bool ModelLibrary::CastsShadow(const std::string& name) {
    const Built* near = Build(name, MeshBuilder::Detail::Near);
    // An unknown name counts as casting a shadow, while ShadowInLastForm answers false for it.
    return !near || near->castsShadow;
}

bool ModelLibrary::ShadowInLastForm(const std::string& name) {
    const Built* near = Build(name, MeshBuilder::Detail::Near);
    return near && near->shadowInLastForm;
}

void ModelLibrary::Forget(const std::string& name) {
    for (auto& built : built_)
        if (auto it = built.find(name); it != built.end()) built.erase(it);
}

const ModelLibrary::Built* ModelLibrary::Build(const std::string& name, MeshBuilder::Detail detail) {
    auto& into = built_[static_cast<int>(detail)];
    // Asked before unknown_, which covers every detail at once: a form already built is still
    // found after another detail was refused.
    if (auto it = into.find(name); it != into.end()) return &it->second;
    if (unknown_.count(name)) return nullptr;
    const std::vector<std::string> words = Words(name);
    for (ModelFamily family : {BuildVehicleModel, BuildPersonModel, BuildWorldModel}) {
        // A new builder for each family, so that parts added by one that then refuses don't reach
        // the next one's mesh.
        MeshBuilder builder;
        builder.SetDetail(detail);
        if (!family(words, builder)) continue;
        const float beyond = builder.Beyond();
        const bool castsShadow = builder.CastsShadow(), lastFormShadow = builder.ShadowsInLastForm();
        return &into.emplace(name, Built{builder.Take(), beyond, castsShadow, lastFormShadow}).first->second;
    }
    unknown_[name] = true;
    return nullptr;
}

std::vector<std::string> ModelLibrary::KnownNames() {
    // Written by hand and not consulted by Build, so a new model's name has to be added here
    // separately.
    std::vector<std::string> names;
    for (const char* n : {"trailer.tank", "wheel.car", "lamp.head", "lamp.tail", "lamp.amber", "car.sedan",
                          "car.hatchback", "car.suv", "car.van", "person.body", "person.leg", "person.arm"})
        names.emplace_back(n);
    return names;
}

std::vector<glm::vec3> ExhaustStackTops(const std::string& model) {
    return TractorStackTops(Words(model));
}

}  // namespace hm::frontend
