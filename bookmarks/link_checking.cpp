#include "link_checking.h"

namespace {

class NothingFetched final : public PendingLinkCheck {
public:
    ULONG AddRef() { return ++m_refCount; }
    ULONG Release() override
    {
        const ULONG count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }
    void SetDone(std::function<void()> done) override { m_done = std::move(done); }
    CheckResult Result(const std::string& url) const override
    {
        return {.url = url, .errorKind = CheckError::failed, .error = "nothing can be fetched", .finalUrl = url};
    }
    void end()
    {
        // A copy: the routine may give the check a new one, or none.
        if (const std::function<void()> done = m_done)
            done();
    }

private:
    ~NothingFetched() = default;
    ULONG m_refCount = 1;
    std::function<void()> m_done;
};

} // namespace

PendingLinkCheck* NoLinkCheckService::NewCheck()
{
    return new NothingFetched;
}

// As a transfer would, the check is held while it ends: the routine may drop
// the caller's reference.
void NoLinkCheckService::Open(PendingLinkCheck& check, const std::string&)
{
    auto& nothing = static_cast<NothingFetched&>(check);
    nothing.AddRef();
    nothing.end();
    nothing.Release();
}
