// Feeds arbitrary text to the conversion of a chart's text form to XML. Whatever the text,
// the result must be well-formed XML: every element closed in order, every value escaped.
// (A text that is no chart may give several top-level elements; they are read inside one
// root here.) The check is expat's, which reads all of XML 1.0; Qt's reader refuses some
// well-formed documents, such as one with a 4,097-character element name.
#include "chart/export/ChartXML.h"
#include "platform/classes/Streams.h"

#include "tests/chart/export/XmlWellFormed.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    TMemoryStream m;
    if (size) m.WriteBuffer(data, int(size));
    ConvertTextToXML(&m, (size & 1) != 0);
    QByteArray xml(static_cast<const char*>(m.Memory()), qsizetype(m.Size()));
    if (xml.startsWith("<?xml")) {
        const qsizetype end = xml.indexOf("?>");
        xml = xml.mid(end + 2);
    }
    const std::string error = XmlWellFormedError("<root>" + xml + "</root>");
    if (!error.empty()) {
        std::fprintf(stderr, "not well-formed: %s\n%s\n", error.c_str(), xml.constData());
        std::abort();
    }
    return 0;
}
