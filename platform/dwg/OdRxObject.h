// OdRxObject: the reference-counted base of every database object. Objects are made only by their
// class's createObject and live as long as some OdSmartPtr (or the database) holds them.
#pragma once

class OdRxObject {
public:
    OdRxObject(const OdRxObject&) = delete;
    OdRxObject& operator=(const OdRxObject&) = delete;

    void addRef() { ++m_references; }
    void release()
    {
        if (--m_references == 0)
            delete this;
    }
    long numRefs() const { return m_references; }

protected:
    OdRxObject() = default;
    virtual ~OdRxObject() = default;

private:
    long m_references = 0;
};
