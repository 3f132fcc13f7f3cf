#pragma once

// The part of the libusb-1.0 interface that the flashing tool calls, declared as the library's
// public API documents it: the descriptor structures are laid out field by field as in the USB
// 2.0 descriptors, followed by the pointers and counts the library adds.

#include <sys/types.h>

#include <cstdint>

extern "C" {

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

enum libusb_error {
    LIBUSB_SUCCESS = 0,
    LIBUSB_ERROR_IO = -1,
    LIBUSB_ERROR_INVALID_PARAM = -2,
    LIBUSB_ERROR_ACCESS = -3,
    LIBUSB_ERROR_NO_DEVICE = -4,
    LIBUSB_ERROR_NOT_FOUND = -5,
    LIBUSB_ERROR_BUSY = -6,
    LIBUSB_ERROR_TIMEOUT = -7,
    LIBUSB_ERROR_OVERFLOW = -8,
    LIBUSB_ERROR_PIPE = -9,
    LIBUSB_ERROR_INTERRUPTED = -10,
    LIBUSB_ERROR_NO_MEM = -11,
    LIBUSB_ERROR_NOT_SUPPORTED = -12,
    LIBUSB_ERROR_OTHER = -99,
};

struct libusb_device_descriptor {
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint16_t bcdUSB;
    uint8_t bDeviceClass;
    uint8_t bDeviceSubClass;
    uint8_t bDeviceProtocol;
    uint8_t bMaxPacketSize0;
    uint16_t idVendor;
    uint16_t idProduct;
    uint16_t bcdDevice;
    uint8_t iManufacturer;
    uint8_t iProduct;
    uint8_t iSerialNumber;
    uint8_t bNumConfigurations;
};

struct libusb_endpoint_descriptor {
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint8_t bEndpointAddress;
    uint8_t bmAttributes;
    uint16_t wMaxPacketSize;
    uint8_t bInterval;
    uint8_t bRefresh;
    uint8_t bSynchAddress;
    const unsigned char* extra;
    int extra_length;
};

struct libusb_interface_descriptor {
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint8_t bInterfaceNumber;
    uint8_t bAlternateSetting;
    uint8_t bNumEndpoints;
    uint8_t bInterfaceClass;
    uint8_t bInterfaceSubClass;
    uint8_t bInterfaceProtocol;
    uint8_t iInterface;
    const libusb_endpoint_descriptor* endpoint;
    const unsigned char* extra;  // class descriptors that follow: the DFU functional descriptor
    int extra_length;
};

struct libusb_interface {
    const libusb_interface_descriptor* altsetting;
    int num_altsetting;
};

struct libusb_config_descriptor {
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint16_t wTotalLength;
    uint8_t bNumInterfaces;
    uint8_t bConfigurationValue;
    uint8_t iConfiguration;
    uint8_t bmAttributes;
    uint8_t MaxPower;
    const libusb_interface* interface;
    const unsigned char* extra;
    int extra_length;
};

#define DFUSIM_EXPORT __attribute__((visibility("default")))

DFUSIM_EXPORT int libusb_init(libusb_context** ctx);
DFUSIM_EXPORT void libusb_exit(libusb_context* ctx);
DFUSIM_EXPORT void libusb_set_debug(libusb_context* ctx, int level);
DFUSIM_EXPORT ssize_t libusb_get_device_list(libusb_context* ctx, libusb_device*** list);
DFUSIM_EXPORT void libusb_free_device_list(libusb_device** list, int unrefDevices);
DFUSIM_EXPORT int libusb_get_device_descriptor(libusb_device* dev, libusb_device_descriptor* desc);
DFUSIM_EXPORT int libusb_get_config_descriptor(libusb_device* dev, uint8_t configIndex,
                                               libusb_config_descriptor** config);
DFUSIM_EXPORT void libusb_free_config_descriptor(libusb_config_descriptor* config);
DFUSIM_EXPORT uint8_t libusb_get_bus_number(libusb_device* dev);
DFUSIM_EXPORT uint8_t libusb_get_device_address(libusb_device* dev);
DFUSIM_EXPORT int libusb_open(libusb_device* dev, libusb_device_handle** handle);
DFUSIM_EXPORT void libusb_close(libusb_device_handle* handle);
DFUSIM_EXPORT int libusb_set_configuration(libusb_device_handle* handle, int configuration);
DFUSIM_EXPORT int libusb_claim_interface(libusb_device_handle* handle, int interfaceNumber);
DFUSIM_EXPORT int libusb_release_interface(libusb_device_handle* handle, int interfaceNumber);
DFUSIM_EXPORT int libusb_reset_device(libusb_device_handle* handle);
DFUSIM_EXPORT int libusb_control_transfer(libusb_device_handle* handle, uint8_t requestType,
                                          uint8_t request, uint16_t value, uint16_t index,
                                          unsigned char* data, uint16_t length,
                                          unsigned int timeoutMs);
}
