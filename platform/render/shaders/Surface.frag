// With a picture (TEXTURED): colour times picture times light, then the
// fog. Without one, World.vert has already done all of that. SPHERE draws
// the ball a box holds.
precision highp float;

out vec4 fragColor;

#if defined(SPHERE)
// Each pixel of the box meets the ball along its view ray, or misses it:
// the ball is round at any size, lit and deep where the ray meets it. At
// the outline the pixel's share of the ball becomes its alpha, which the
// renderer turns into covered samples (or blends, for a see-through ball).
in vec3 vViewPoint;
flat in vec3 vCentre;
flat in float vRadius;
flat in vec4 vBase;
flat in float vFog;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDirection;  // world space, towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uLit;       // 1 lit, 0 unlit
uniform float uSoftEdge;  // 1 when the outline may be shared out among samples

void main() {
    vec3 ray = normalize(vViewPoint);
    float along = dot(ray, vCentre);
    float miss = sqrt(max(dot(vCentre, vCentre) - along * along, 0.0));  // ray to centre
    float pixel = max(length(vec2(dFdx(miss), dFdy(miss))), 1e-6);
    float outside = (miss - vRadius) / pixel;  // in pixels, negative inside
    float share = uSoftEdge > 0.5 ? clamp(0.5 - outside, 0.0, 1.0) : float(outside <= 0.0);
    if (share <= 0.0) discard;
    // A ray that only grazes the ball takes its nearest point.
    vec3 point = ray * (along - sqrt(max(vRadius * vRadius - miss * miss, 0.0)));
    vec3 normal = normalize(transpose(mat3(uView)) * (point - vCentre));
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * max(dot(normal, uLightDirection), 0.0), uLit);
    vec4 clip = uProjection * vec4(point, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, vBase.rgb * light, vFog), vBase.a * share);
}
#elif defined(TEXTURED)
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;

uniform vec4 uColor;
uniform vec3 uFogColor;
uniform sampler2D uTexture;

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(uFogColor, base.rgb * vLight, vFog), base.a);
}
#else
in vec4 vShade;

void main() { fragColor = vShade; }
#endif
