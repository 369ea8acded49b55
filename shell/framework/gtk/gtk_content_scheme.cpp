// The app's own content, served to the views through a custom URI scheme: the core answers each
// request, and its response goes back to the engine as it is, status and headers included.

#include <vector>

#include "gtk_backend.h"

namespace zf::gtk {

std::string content_url(const std::string& page) {
    if (page.find("://") != std::string::npos) return page;
    if (page == "index.html") return std::string(kContentOrigin) + "/";
    return std::string(kContentOrigin) + "/" + page;
}

void GtkBackend::register_content_scheme() {
    webkit_web_context_register_uri_scheme(main_.web_context, std::string(kContentScheme).c_str(),
                                           on_content_request, this, nullptr);
}

void GtkBackend::on_content_request(WebKitURISchemeRequest* request, gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    HttpResponse response =
        backend->sink().serve_content(webkit_uri_scheme_request_get_uri(request));
    // The body moves into the stream's bytes without a copy; they free it when done.
    auto* owned = new std::vector<std::uint8_t>(std::move(response.body));
    GBytes* body = g_bytes_new_with_free_func(
        owned->data(), owned->size(),
        [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, owned);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    WebKitURISchemeResponse* reply =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
    webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (auto& [name, value] : response.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0)
            webkit_uri_scheme_response_set_content_type(reply, value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, reply);
    g_object_unref(reply);
    g_object_unref(stream);
    g_bytes_unref(body);
}

}  // namespace zf::gtk
