#include "gameplay/controller/tanker_selection_script.h"

#include "gameplay/controller/single_instance.h"
#include "state/saved_progress.h"

hm::Ref<TankerSelectionScript> TankerSelectionScript::instance;

TankerSelectionScript* TankerSelectionScript::Instance() {
    return FindOrCreate(instance, "Tanker");
}

void TankerSelectionScript::UpdateTankers() {
    // It selects when it wakes and again at scene start: a stored number that is no tanker is
    // reported the first time only.
    const int selected = SelectedTanker(/*report=*/!TankerObject);
    if (static_cast<size_t>(selected) >= Tanker.size()) return;
    const hm::Ref<hm::GameObject>& tanker = Tanker[static_cast<size_t>(selected)];
    if (tanker) tanker->SetActive(true);
    TankerObject = tanker;
}

// The selector records itself and shows the tanker as soon as it exists, so the gameplay controller's
// scene start finds the tanker in place; scene start runs the selection once more.
void TankerSelectionScript::Awake() {
    if (!instance) instance = this;
    UpdateTankers();
}

void TankerSelectionScript::Start() {
    UpdateTankers();
}

void TankerSelectionScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TankerSelectionScript::Reflect(hm::ClassBuilder<TankerSelectionScript>& c) {
    c.field(HM_NAME(TankerSelectionScript, instance))
        .field(HM_NAME(TankerSelectionScript, Tanker))
        .field(HM_NAME(TankerSelectionScript, TankerObject));
    c.op(HM_NAME(TankerSelectionScript, UpdateTankers));
}
HM_REGISTER_CLASS(TankerSelectionScript)
