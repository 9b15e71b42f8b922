/*
 * A CView that records each OnUpdate call's sender, hint and object in order. Tests use it to
 * check which updates a document sent. hints() and objects() pull out one column each, so a single
 * assertion can compare all of them.
 */
#pragma once
// A view that keeps every update it is sent.

#include <vector>

#include "platform/document.h"

struct RecordingView final : CView {
    struct Call {
        CView* sender;
        long hint;
        StoreObject* object;
    };

    void OnUpdate(CView* sender, long hint, StoreObject* object) override { calls.push_back({sender, hint, object}); }

    std::vector<long> hints() const
    {
        std::vector<long> all;
        for (const Call& call : calls)
            all.push_back(call.hint);
        return all;
    }
    std::vector<StoreObject*> objects() const
    {
        std::vector<StoreObject*> all;
        for (const Call& call : calls)
            all.push_back(call.object);
        return all;
    }

    std::vector<Call> calls;
};
