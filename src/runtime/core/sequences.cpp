// Timed sequences (coroutines) and timed calls by operation name.
#include "runtime/core/runtime.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/reflect.h"

namespace hm::runtime {

// Runs the sequence inside this call up to its first wait, so it may already be over when the id
// comes back. An id of 0 means nothing was started.
CoroutineId Runtime::StartCoroutine(Component* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    CoroutineId id = nextCoroutineId_++;
    if (!owner->gameObject().activeInHierarchy()) {
        // As engines do: a hidden object cannot run sequences.
        Log(true, "Coroutine couldn't be started because the game object '" + owner->gameObject().name() +
                      "' is inactive");
        h.destroy();
        return 0;
    }
    // Listed before it first runs, so that a sequence that stops its owner's sequences in that
    // first stretch is found and marked.
    coroutines_.push_back({id, owner, owner->LifeToken(), h});
    ResumeEntry(coroutines_.size() - 1);
    return id;
}

void Runtime::ResumeEntry(size_t i) {
    coroutines_[i].running = true;
    Task::Handle h = coroutines_[i].handle;
    Component* owner = coroutines_[i].owner;
    h.resume();
    // The vector may have grown while the sequence ran; find the entry again by index (entries are
    // only appended during a frame).
    CoroutineEntry& e = coroutines_[i];
    e.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log(true, owner->className() + ".TimedSequence failed: " + ex.what());
        } catch (...) {
            Log(true, owner->className() + ".TimedSequence failed with an unknown error");
        }
        h.promise().error = nullptr;
        e.stopRequested = true;
    }
    // A failure, a stop request and a normal end all finish here. The entry stays with an empty
    // handle, so the indexes ResumeCoroutines walks by do not shift.
    if (h.done() || e.stopRequested) {
        h.destroy();
        e.handle = {};
    }
}

void Runtime::ResumeCoroutines() {
    // Sequences started during this pass land past n; StartCoroutine has already run their first
    // stretch, so they wait for a later pass.
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        CoroutineEntry& e = coroutines_[i];
        if (!e.handle || e.running) continue;
        if (e.ownerLife.expired()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        auto& p = e.handle.promise();
        // A wait recorded in frame 10 is first looked at in frame 11, even one of zero seconds.
        if (time_.frameCount <= p.waitFrame) continue;
        bool due = false;
        switch (p.waitKind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Scaled:
                // The margin absorbs rounding in summed frame times: a wait until 2.0 is already
                // due at 1.9999995.
                due = time_.time + kTimeEpsilon >= p.waitUntil;
                break;
            case WaitKind::Realtime:
                due = time_.realTime + kTimeEpsilon >= p.waitUntil;
                break;
        }
        if (due) ResumeEntry(i);
    }
    // Timed calls by operation name.
    size_t m = invokes_.size();
    for (size_t i = 0; i < m && i < invokes_.size(); ++i) {
        // A copy, because the operation may call InvokeLater and so move the vector's storage.
        InvokeEntry e = invokes_[i];
        if (e.ownerLife.expired() || time_.frameCount <= e.frame || time_.time + kTimeEpsilon < e.due)
            continue;
        // An emptied token counts as expired, so the check above skips this entry from now on,
        // even if the operation throws.
        invokes_[i].ownerLife.reset();  // run once
        Guarded(e.owner, e.op.c_str(), [&] { CallOperation(*e.owner, e.op); });
    }
}

namespace {
// A sequence that is running now (it stopped itself or its owner) ends when it next suspends.
template <class Entry>
void Stop(Entry& e) {
    if (e.running) {
        e.stopRequested = true;
    } else {
        e.handle.destroy();
        e.handle = {};
    }
}
}  // namespace

// Ids start at 1, so the 0 of a refused start matches nothing.
void Runtime::StopCoroutine(CoroutineId id) {
    for (auto& e : coroutines_)
        if (e.id == id && e.handle) Stop(e);
}

void Runtime::StopCoroutinesOf(Component* owner) {
    for (auto& e : coroutines_)
        if (e.owner == owner && e.handle) Stop(e);
}

size_t Runtime::runningCoroutineCount() const {
    size_t n = 0;
    for (auto& e : coroutines_)
        if (e.handle && !e.ownerLife.expired()) ++n;
    return n;
}

// A negative or NaN delay counts as zero, since std::max then keeps its first argument; the call
// still waits for a later frame.
void Runtime::InvokeLater(Component* owner, std::string op, float delay) {
    invokes_.push_back(
        {owner, owner->LifeToken(), std::move(op), time_.time + std::max(0.0f, delay), time_.frameCount});
}

// NextFrame leaves waitUntil as an earlier wait set it; ResumeCoroutines reads it only for the two
// timed kinds.
void Runtime::RecordWait(Task::promise_type& p, WaitKind kind, float seconds) {
    p.waitKind = kind;
    p.waitFrame = time_.frameCount;
    if (kind == WaitKind::Scaled) p.waitUntil = time_.time + seconds;
    if (kind == WaitKind::Realtime) p.waitUntil = time_.realTime + seconds;
}

}  // namespace hm::runtime

namespace hm {

// The wait is noted before the sequence suspends; control then goes back to ResumeEntry, just
// after its resume.
std::suspend_always Task::promise_type::await_transform(NextFrame) {
    runtime::Runtime::Current().RecordWait(*this, WaitKind::NextFrame, 0);
    return {};
}
std::suspend_always Task::promise_type::await_transform(WaitForSeconds w) {
    runtime::Runtime::Current().RecordWait(*this, WaitKind::Scaled, w.seconds);
    return {};
}
std::suspend_always Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    runtime::Runtime::Current().RecordWait(*this, WaitKind::Realtime, w.seconds);
    return {};
}

}  // namespace hm
